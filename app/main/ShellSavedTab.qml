pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Halcyra

// The Saved tab: the saved / read-later selector and the stories of the chosen list, or a note that
// saved stories stay on this device when the list is empty.
Item {
    id: tab

    required property NewsShellController controller
    readonly property NewsPalette colors: NewsApp.theme.palette

    Row {
        id: segments
        objectName: "savedSegments"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: 12
        height: 40
        Accessible.role: Accessible.PageTabList

        Repeater {
            model: ["saved", "readLater"]

            // A TabButton, so that screen readers get a page tab; the controller keeps the selection.
            delegate: TabButton {
                id: segment

                required property string modelData
                required property int index
                readonly property bool selected: tab.controller.savedSegment === index

                objectName: "segment_" + modelData
                width: segments.width / 2
                height: segments.height
                hoverEnabled: true
                text: NewsApp.texts.text(modelData)
                checkable: false
                Accessible.name: text
                Accessible.selectable: true
                Accessible.selected: selected

                onClicked: tab.controller.savedSegment = index
                Keys.onReturnPressed: tab.controller.savedSegment = index
                Keys.onEnterPressed: tab.controller.savedSegment = index

                background: Rectangle {
                    radius: 12
                    color: segment.selected ? tab.colors.selected : segment.hovered ? tab.colors.hover : "transparent"
                    border.width: segment.visualFocus ? 2 : 1
                    border.color: segment.visualFocus ? tab.colors.accent : tab.colors.hairline
                }
                contentItem: PlainText {
                    text: segment.text
                    color: segment.selected ? NewsApp.theme.onSurface : tab.colors.muted
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideRight
                    font.pixelSize: 14
                    font.weight: segment.selected ? Font.DemiBold : Font.Medium
                    Accessible.ignored: true
                }
            }
        }
    }

    ListView {
        id: stories
        objectName: "savedList"
        anchors.top: segments.bottom
        anchors.topMargin: 8
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        clip: true
        visible: count > 0
        model: tab.controller.savedStories
        keyNavigationEnabled: false
        Accessible.role: Accessible.List
        Accessible.name: NewsApp.texts.text(tab.controller.savedSegment === 0 ? "saved" : "readLater")

        delegate: ArticleTile {
            required story
            required property int index
            width: stories.width
            onActivated: tab.controller.openSavedStory(index)
            // The tile with the keyboard focus is the list's current row, kept in view.
            onActiveFocusChanged: {
                if (!activeFocus)
                    return;
                stories.currentIndex = index;
                stories.positionViewAtIndex(index, ListView.Contain);
            }
        }

        ScrollBar.vertical: ScrollBar {
            Accessible.name: stories.Accessible.name
        }
    }

    PlainText {
        objectName: "emptySaved"
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 420)
        visible: tab.controller.savedStories.count === 0
        text: NewsApp.texts.text("emptySaved")
        color: tab.colors.muted
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        font.pixelSize: 15
    }
}
