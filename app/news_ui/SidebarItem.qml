import QtQuick
import Halcyra

// A sidebar row 46 high: icon and title, filled while selected or hovered. A button for screen
// readers that reports whether it is selected. Tapping it, or Enter or Space on it, emits activated().
NewsButton {
    id: item

    property string title
    property string iconName
    property bool selected: false
    readonly property NewsPalette colors: NewsApp.theme.palette

    signal activated

    hoverEnabled: true
    implicitHeight: 46
    text: title
    leftInset: 12
    rightInset: 12
    leftPadding: 24
    rightPadding: 24
    Accessible.role: Accessible.Button
    Accessible.name: title
    Accessible.selectable: true
    Accessible.selected: selected
    Accessible.ignored: !visible

    onClicked: activated()
    Keys.onReturnPressed: activated()
    Keys.onEnterPressed: activated()

    background: FocusFrame {
        ring: item.visualFocus
        color: item.selected ? item.colors.selected : item.hovered ? item.colors.hover : "transparent"

        Behavior on color {
            ColorAnimation {
                duration: 150
            }
        }
    }

    contentItem: Row {
        spacing: 12

        NewsIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: item.iconName
            size: 18
            color: item.selected ? item.colors.accent : item.colors.muted
        }
        PlainText {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 18 - parent.spacing
            text: item.title
            color: item.selected ? NewsApp.theme.onSurface : item.colors.muted
            elide: Text.ElideRight
            maximumLineCount: 1
            font.pixelSize: 15
            font.weight: item.selected ? Font.DemiBold : Font.Medium
            Accessible.ignored: true
        }
    }
}
