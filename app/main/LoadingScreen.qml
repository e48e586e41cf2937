import QtQuick
import Halcyra

// Shown while App starts: only a centred circular progress indicator, or, when the start has failed,
// what went wrong. The indicator runs only while it can be seen, so a hidden loading screen costs
// nothing.
Item {
    id: screen

    readonly property string failure: NewsApp.startFailure

    NewsBusyIndicator {
        objectName: "loadingIndicator"
        anchors.centerIn: parent
        visible: screen.failure.length === 0
        Accessible.ignored: !visible
    }

    PlainText {
        objectName: "startFailure"
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 560)
        visible: screen.failure.length > 0
        text: screen.failure
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        color: NewsApp.theme.onSurface
        font.pixelSize: 16
        Accessible.role: Accessible.AlertMessage
        Accessible.name: text
        Accessible.ignored: !visible
    }
}
