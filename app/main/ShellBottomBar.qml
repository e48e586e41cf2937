pragma ComponentBehavior: Bound
import QtQuick
import Halcyra

// The bottom navigation bar of compact windows: the four destinations side by side.
Rectangle {
    id: bar

    required property NewsShellController controller

    implicitHeight: 72
    color: NewsApp.theme.navigationBar

    Row {
        anchors.fill: parent

        Repeater {
            model: bar.controller.destinations

            delegate: ShellDestination {
                required property var modelData
                required property int index
                objectName: "bottom_" + modelData.key
                width: bar.width / 4
                height: bar.height
                label: NewsApp.texts.text(modelData.key)
                iconName: modelData.icon
                // Once the layout drops the bar, `bar` is null until its rows are deleted.
                selected: bar?.controller.tab === index
                onActivated: bar.controller.selectTab(index)
            }
        }
    }
}
