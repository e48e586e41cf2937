import QtQuick
import Halcyra

// The image-over-title card of pairs and mosaics: the story image (not hero), the publisher, the
// title (larger and longer when `large`) and the time. Drawn a little transparent while hovered. A
// button for screen readers, like the kit's cards; a tap, Enter or Space emits activated().
NewsButton {
    id: feature

    property storyCard story
    property bool large: false
    readonly property NewsPalette colors: NewsApp.theme.palette

    signal activated

    hoverEnabled: true
    padding: 0
    text: story.title
    opacity: hovered ? 0.88 : 1
    Accessible.role: Accessible.Button
    Accessible.name: story.title
    Accessible.description: story.description(NewsApp.texts.text("storyRead"), NewsApp.texts.text("saved"))
    Accessible.ignored: !visible

    onClicked: activated()
    Keys.onReturnPressed: activated()
    Keys.onEnterPressed: activated()

    Behavior on opacity {
        NumberAnimation {
            duration: 150
        }
    }

    background: FocusFrame {
        ring: feature.visualFocus
    }

    contentItem: Column {
        EditorialImage {
            objectName: "featureImage"
            width: parent.width
            url: feature.story.imageUrl
        }
        Item {
            width: 1
            height: 12
        }
        PlainText {
            objectName: "featurePublisher"
            width: parent.width
            text: feature.story.publisherName
            color: feature.colors.accent
            elide: Text.ElideRight
            font.pixelSize: 11
            font.weight: Font.Bold
            Accessible.ignored: true
        }
        Item {
            width: 1
            height: 8
        }
        PlainText {
            objectName: "featureTitle"
            width: parent.width
            text: feature.story.title
            color: NewsApp.theme.onSurface
            wrapMode: Text.Wrap
            maximumLineCount: feature.large ? 8 : 6
            elide: Text.ElideRight
            lineHeightMode: Text.FixedHeight
            lineHeight: Math.round(font.pixelSize * 1.2)
            font.pixelSize: feature.large ? 22 : 18
            font.weight: Font.Bold
            Accessible.ignored: true
        }
        Item {
            width: 1
            height: 8
        }
        PlainText {
            objectName: "featureTime"
            width: parent.width
            text: feature.story.publishedText
            color: feature.colors.muted
            font.pixelSize: 11
            Accessible.ignored: true
        }
    }
}
