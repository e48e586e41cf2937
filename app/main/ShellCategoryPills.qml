pragma ComponentBehavior: Bound
import QtQuick
import Halcyra

// The Categories tab's row of category pills, scrolling sideways; the selected pill is the feed shown.
ListView {
    id: pills

    required property NewsShellController controller

    orientation: ListView.Horizontal
    spacing: 8
    leftMargin: 20
    rightMargin: 20
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    keyNavigationEnabled: false
    model: controller.categories
    Accessible.role: Accessible.List
    Accessible.name: NewsApp.texts.text("categories")

    // The selected pill is always in view, also when the category was chosen elsewhere (the sidebar,
    // the filter menu) or lies beyond the width of a narrow window.
    function showSelected(): void {
        if (controller.categoryIndex >= 0)
            positionViewAtIndex(controller.categoryIndex, ListView.Contain);
    }
    Connections {
        target: pills.controller
        function onCategoryChanged(): void {
            pills.showSelected();
        }
    }
    Component.onCompleted: showSelected()

    delegate: CategoryPill {
        required property string modelData
        required property int index
        objectName: "pill_" + modelData
        height: pills.height
        label: NewsApp.texts.text(NewsKit.categoryLabel(modelData))
        iconName: NewsKit.newsIcon(modelData)
        selected: pills.controller.category === modelData
        onActivated: pills.controller.chooseCategory(modelData)
        onActiveFocusChanged: {
            if (activeFocus)
                pills.positionViewAtIndex(index, ListView.Contain);
        }
    }
}
