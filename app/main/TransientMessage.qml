import QtQuick
import Halcyra

// A short message at the bottom of the window: shown for four seconds, the latest replacing any other.
// Screen readers hear it as an alert.
Rectangle {
    id: message

    function show(text: string): void {
        label.text = text;
        visible = true;
        hideTimer.restart();
    }

    visible: false
    z: 1000
    radius: 12
    color: NewsApp.theme.inverseSurface
    implicitWidth: label.implicitWidth + 40
    implicitHeight: label.implicitHeight + 24

    Accessible.role: Accessible.AlertMessage
    Accessible.name: label.text
    // Hidden between messages: no empty alert for a screen reader to find.
    Accessible.ignored: !visible

    PlainText {
        id: label
        objectName: "transientMessageText"
        anchors.fill: parent
        anchors.leftMargin: 20
        anchors.rightMargin: 20
        anchors.topMargin: 12
        anchors.bottomMargin: 12
        color: NewsApp.theme.inverseOnSurface
        wrapMode: Text.Wrap
        font.pixelSize: 14
        // The alert itself carries the text.
        Accessible.ignored: true
    }

    Timer {
        id: hideTimer
        interval: 4000
        onTriggered: message.visible = false
    }
}
