pragma ComponentBehavior: Bound
import QtQuick
import Halcyra

// The sidebar of expanded and large windows: Today, the categories, the personal center and Saved.
// There is no Search item: the app bar's search button reaches it.
Rectangle {
    id: sidebar

    required property NewsShellController controller
    readonly property NewsPalette colors: NewsApp.theme.palette

    color: colors.sidebar

    Column {
        anchors.fill: parent
        anchors.topMargin: 12
        anchors.bottomMargin: 16

        SidebarItem {
            objectName: "sidebar_today"
            width: parent.width
            title: NewsApp.texts.text("today")
            iconName: "calendar_today"
            selected: sidebar.controller.tab === 0
            onActivated: sidebar.controller.selectTab(0)
        }
        Item {
            width: parent.width
            height: 21

            Rectangle {
                x: 24
                y: 12
                width: parent.width - 48
                height: 1
                color: sidebar.colors.hairline
            }
        }
        ListView {
            id: categories
            objectName: "sidebarCategories"
            width: parent.width
            height: parent.height - 46 * 3 - 21 - 17
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: sidebar.controller.categories
            activeFocusOnTab: false
            keyNavigationEnabled: false

            delegate: SidebarItem {
                required property string modelData
                required property int index
                objectName: "sidebar_" + modelData
                width: categories.width
                title: NewsApp.texts.text(NewsKit.categoryLabel(modelData))
                iconName: NewsKit.newsIcon(modelData)
                // Once the layout drops the sidebar, `sidebar` is null until its rows are deleted.
                selected: sidebar?.controller.tab === 1 && sidebar?.controller.category === modelData
                onActivated: sidebar.controller.showCategory(modelData)
                // Tab brings a row that is scrolled away into view.
                onActiveFocusChanged: {
                    if (activeFocus)
                        categories.positionViewAtIndex(index, ListView.Contain);
                }
            }

            NewsScrollBar {
                view: categories
                Accessible.name: NewsApp.texts.text("categories")
            }
        }
        Item {
            width: parent.width
            height: 17

            Rectangle {
                x: 24
                y: 8
                width: parent.width - 48
                height: 1
                color: sidebar.colors.hairline
            }
        }
        SidebarItem {
            objectName: "sidebar_personal"
            width: parent.width
            title: NewsApp.texts.copy("title")
            iconName: "person"
            selected: false
            onActivated: sidebar.controller.openPersonalCenter()
        }
        SidebarItem {
            objectName: "sidebar_saved"
            width: parent.width
            title: NewsApp.texts.text("saved")
            iconName: "bookmark"
            selected: sidebar.controller.tab === 3
            onActivated: sidebar.controller.selectTab(3)
        }
    }
}
