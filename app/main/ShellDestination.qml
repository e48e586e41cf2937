import QtQuick
import Halcyra

// One of the four destinations of the navigation rail and the bottom bar: the icon over its pill
// indicator, and the label (the rail shows it for the selected destination only). A page tab for
// screen readers that reports whether it is selected; the controller alone decides the selection.
NewsButton {
    id: destination

    property string label
    property string iconName
    property bool selected: false
    property bool labelAlways: true

    signal activated

    hoverEnabled: true
    text: label
    padding: 0
    Accessible.role: Accessible.PageTab
    Accessible.name: label
    Accessible.selectable: true
    Accessible.selected: selected
    Accessible.onPressAction: activated()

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
        PlainText {
            anchors.horizontalCenter: parent.horizontalCenter
            objectName: "destinationLabel"
            visible: NewsKit.destinationLabelShown(destination.labelAlways, destination.selected)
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
