import QtQuick
import Halcyra

// What went wrong with the last account action, announced to screen readers; hidden while empty.
PlainText {
    visible: text.length > 0
    color: NewsApp.theme.error
    font.pixelSize: 14
    wrapMode: Text.Wrap
    Accessible.role: Accessible.AlertMessage
    Accessible.name: text
    Accessible.ignored: !visible
}
