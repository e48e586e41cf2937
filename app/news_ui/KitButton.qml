import QtQuick
import Halcyra

// A text button of the news screens: filled in the theme's primary colour when `primary`, else a
// borderless text link. `text` is its label and its name for screen readers; Enter, Return and Space
// press it, and a ring shows while it has keyboard focus.
NewsButton {
    id: button

    property bool primary: false

    signal activated

    hoverEnabled: true
    leftPadding: primary ? 20 : 10
    rightPadding: primary ? 20 : 10
    topPadding: primary ? 12 : 8
    bottomPadding: primary ? 12 : 8
    opacity: enabled ? 1 : 0.45
    Accessible.role: Accessible.Button
    Accessible.name: text
    Accessible.ignored: !visible

    onClicked: activated()
    Keys.onReturnPressed: if (enabled) activated()
    Keys.onEnterPressed: if (enabled) activated()

    background: Rectangle {
        radius: 12
        color: button.primary ? NewsApp.theme.primary : button.hovered || button.pressed ? NewsApp.theme.palette.hover : "transparent"
        border.width: button.visualFocus ? 2 : 0
        border.color: button.primary ? NewsApp.theme.onSurface : NewsApp.theme.palette.accent
    }
    contentItem: PlainText {
        text: button.text
        color: button.primary ? NewsApp.theme.onPrimary : NewsApp.theme.palette.accent
        font.pixelSize: button.primary ? 15 : 14
        font.weight: button.primary ? Font.DemiBold : Font.Medium
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.Wrap
        Accessible.ignored: true
    }
}
