import QtQuick
import Halcyra

// A category chip: icon and label in a rounded outlined box, filled while selected or hovered. A
// button for screen readers that reports whether it is selected. Tapping it, or Enter or Space on
// it, emits activated().
NewsButton {
    id: pill

    property string label
    property string iconName
    property bool selected: false
    readonly property NewsPalette colors: NewsApp.theme.palette

    signal activated

    hoverEnabled: true
    text: label
    leftPadding: 12
    rightPadding: 12
    topPadding: 10
    bottomPadding: 10
    topInset: 4
    bottomInset: 4
    Accessible.role: Accessible.Button
    Accessible.name: label
    Accessible.selectable: true
    Accessible.selected: selected
    Accessible.ignored: !visible

    onClicked: activated()
    Keys.onReturnPressed: activated()
    Keys.onEnterPressed: activated()

    background: FocusFrame {
        ring: pill.visualFocus
        color: pill.selected ? pill.colors.selected : pill.hovered ? pill.colors.hover : "transparent"
        border.width: pill.visualFocus ? 2 : 1
        border.color: pill.visualFocus ? pill.colors.accent : pill.selected ? "transparent" : pill.colors.hairline

        Behavior on color {
            ColorAnimation {
                duration: 150
            }
        }
        Behavior on border.color {
            ColorAnimation {
                duration: 150
            }
        }
    }

    contentItem: Row {
        spacing: 8

        NewsIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: pill.iconName
            size: 16
            color: pill.selected ? pill.colors.accent : pill.colors.muted
        }
        PlainText {
            anchors.verticalCenter: parent.verticalCenter
            text: pill.label
            color: pill.selected ? NewsApp.theme.onSurface : pill.colors.muted
            font.pixelSize: 14
            font.weight: pill.selected ? Font.DemiBold : Font.Medium
            Accessible.ignored: true
        }
    }
}
