import QtQuick
import Halcyra

// An app bar action: a 40 × 40 icon button tinted while pressed or hovered. `text` is its name for
// screen readers and its tooltip. Tapping it, or Enter or Space on it, emits activated().
NewsButton {
    id: button

    property string iconName
    property int iconSize: 21

    signal activated

    hoverEnabled: true
    implicitWidth: NewsKit.toolbarButtonSize
    implicitHeight: NewsKit.toolbarButtonSize
    padding: 0
    Accessible.role: Accessible.Button
    Accessible.name: text
    Accessible.ignored: !visible

    onClicked: activated()
    Keys.onReturnPressed: activated()
    Keys.onEnterPressed: activated()

    background: FocusFrame {
        ring: button.visualFocus
        radius: NewsKit.toolbarButtonRadius
        color: NewsKit.toolbarButtonBackground(button.pressed, button.hovered)
    }

    // The tooltip, made while the pointer is on the button.
    Loader {
        objectName: "toolTipLoader"
        anchors.fill: parent
        active: button.hovered && button.text.length > 0
        asynchronous: true
        onActiveChanged: {
            if (active)
                setSource(Qt.resolvedUrl("NewsToolTip.qml"), {
                    "text": button.text,
                    "visible": true
                });
        }
    }

    contentItem: Item {
        NewsIcon {
            anchors.centerIn: parent
            name: button.iconName
            size: button.iconSize
        }
    }
}
