pragma ComponentBehavior: Bound
import QtQuick
import Halcyra

// The navigation rail of medium windows: the four destinations down its 72 width, labelled when selected.
Rectangle {
    id: rail

    required property NewsShellController controller

    color: NewsApp.theme.surface

    Column {
        anchors.top: parent.top
        anchors.topMargin: 8
        width: parent.width
        spacing: 12

        Repeater {
            model: rail.controller.destinations

            delegate: ShellDestination {
                required property var modelData
                required property int index
                objectName: "rail_" + modelData.key
                width: rail.width
                label: NewsApp.texts.text(modelData.key)
                iconName: modelData.icon
                labelAlways: false
                // Once the layout drops the rail, `rail` is null until its rows are deleted.
                selected: rail?.controller.tab === index
                onActivated: rail.controller.selectTab(index)
            }
        }
    }
}
