import QtQuick
import QtQuick.Templates as T
import Halcyra

// One of the four destinations of the navigation rail and the bottom bar: the icon over its pill
// indicator, and the label (the rail shows it for the selected destination only). A page tab for
// screen readers that reports whether it is selected. (A tab button: a control's own role is what
// screen readers get, whatever role is set on it; the controller alone decides the selection.)
T.TabButton {
    id: destination

    property string label
    property string iconName
    property bool selected: false
    property bool labelAlways: true

    signal activated

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)
    hoverEnabled: true
    text: label
    padding: 0
    checkable: false
    background: null
    Accessible.name: label
    Accessible.selectable: true
    Accessible.selected: selected

    onClicked: activated()
    Keys.onReturnPressed: activated()
    Keys.onEnterPressed: activated()

    contentItem: Column {
        spacing: 4

        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 56
            height: 32
            radius: 16
            color: destination.selected ? NewsApp.theme.navigationIndicator
                 : destination.hovered ? NewsApp.theme.hover : "transparent"
            border.width: destination.visualFocus ? 2 : 0
            border.color: NewsApp.theme.palette.accent

            NewsIcon {
                anchors.centerIn: parent
                name: destination.iconName
                size: NewsApp.theme.navigationIconSize
                color: destination.selected ? NewsApp.theme.navigationSelected : NewsApp.theme.navigationUnselected
            }
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: destination.labelAlways || destination.selected
            width: Math.min(implicitWidth, destination.width - 4)
            text: destination.label
            color: destination.selected ? NewsApp.theme.onSurface : NewsApp.theme.navigationUnselected
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: 12
            font.weight: destination.selected ? Font.DemiBold : Font.Medium
            Accessible.ignored: true
        }
    }
}
