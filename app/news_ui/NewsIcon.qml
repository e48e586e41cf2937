import QtQuick
import Halcyra

// An outlined icon of the bundled icon font, named by its ligature ("newspaper", "wifi_off", …).
// Decorative: screen readers skip it; the control around it carries the name.
PlainText {
    id: icon

    property string name
    property int size: 18

    width: size
    height: size
    text: name
    color: NewsApp.theme.icon
    font.family: NewsApp.theme.iconFontFamily
    font.pixelSize: size
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    Accessible.ignored: true
}
