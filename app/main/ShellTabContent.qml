pragma ComponentBehavior: Bound
import QtQuick
import Halcyra

// The content of the selected tab: the Today feed; the category pills over a category's feed; the
// search; or the saved and read-later lists. Only the selected tab's content exists.
Item {
    id: content

    required property NewsShellController controller

    // The category pills exist only on the Categories tab.
    Item {
        id: pills
        width: parent.width
        height: content.controller.tab === 1 ? 48 : 0

        Repeater {
            model: content.controller.tab === 1 ? 1 : 0

            delegate: ShellCategoryPills {
                objectName: "categoryPills"
                width: pills.width
                height: pills.height
                controller: content.controller
            }
        }
    }

    // The feed of the Today or Categories tab; a new feed is a new view from the top.
    Item {
        anchors.top: pills.bottom
        anchors.bottom: parent.bottom
        width: parent.width

        Repeater {
            model: content.controller.feed ? [content.controller.feed] : []

            delegate: FeedView {
                required property FeedViewController modelData
                objectName: "feedView"
                anchors.fill: parent
                controller: modelData
            }
        }
    }

    // The search and the saved lists are loaded by address: their types (a text field, tab buttons)
    // are read when the tab is first shown, not while the program starts.
    Repeater {
        model: content.controller.tab === 2 ? 1 : 0

        delegate: Loader {
            width: content.width
            height: content.height
            // A loader is a focus scope of its own: it passes on the focus its search field asks for.
            focus: true
            Component.onCompleted: setSource(Qt.resolvedUrl("ShellSearchTab.qml"), {
                "controller": content.controller
            })
        }
    }

    Repeater {
        model: content.controller.tab === 3 ? 1 : 0

        delegate: Loader {
            width: content.width
            height: content.height
            Component.onCompleted: setSource(Qt.resolvedUrl("ShellSavedTab.qml"), {
                "controller": content.controller
            })
        }
    }
}
