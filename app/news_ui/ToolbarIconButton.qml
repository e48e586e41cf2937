import QtQuick
import QtQuick.Templates as T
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
    T.ToolTip.visible: hovered && text.length > 0
    T.ToolTip.text: text
    T.ToolTip.delay: 600

    onClicked: activated()
    Keys.onReturnPressed: activated()
    Keys.onEnterPressed: activated()

    background: FocusFrame {
        control: button
        radius: NewsKit.toolbarButtonRadius
        color: NewsKit.toolbarButtonBackground(button.pressed, button.hovered)
    }

    contentItem: Item {
        NewsIcon {
            anchors.centerIn: parent
            name: button.iconName
            size: button.iconSize
        }
    }
}
