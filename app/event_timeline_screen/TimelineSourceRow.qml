import QtQuick
import QtQuick.Controls.Basic
import Halcyra

// A source of a timeline node: the publisher's name above the story's title, which open the story
// in the reader, and a trailing button that opens the story's original page.
Item {
    id: row

    property storyCard source
    readonly property NewsPalette colors: NewsApp.theme.palette

    signal opened
    signal originalOpened

    implicitHeight: Math.max(story.implicitHeight, original.height)

    AbstractButton {
        id: story
        objectName: "sourceStory"
        width: row.width - original.width - 8
        hoverEnabled: true
        padding: 8
        text: row.source.title
        Accessible.role: Accessible.Button
        Accessible.name: row.source.publisherName + ", " + row.source.title

        onClicked: row.opened()
        Keys.onReturnPressed: row.opened()
        Keys.onEnterPressed: row.opened()

        background: FocusFrame {
            ring: story.visualFocus
            color: story.hovered ? row.colors.hover : "transparent"
        }
        contentItem: Column {
            spacing: 2

            PlainText {
                width: story.availableWidth
                text: row.source.publisherName
                color: row.colors.accent
                font.pixelSize: 13
                font.weight: Font.Bold
                elide: Text.ElideRight
                Accessible.ignored: true
            }
            PlainText {
                width: story.availableWidth
                text: row.source.title
                color: NewsApp.theme.onSurface
                font.pixelSize: 15
                wrapMode: Text.Wrap
                Accessible.ignored: true
            }
        }
    }
    ToolbarIconButton {
        id: original
        objectName: "sourceOriginal"
        anchors.right: parent.right
        anchors.verticalCenter: story.verticalCenter
        iconName: "open_in_new"
        iconSize: 18
        text: NewsApp.texts.text("originalStory")
        onActivated: row.originalOpened()
    }
}
