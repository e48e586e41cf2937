import QtQuick
import Halcyra

// A story without a picture: the publisher in capitals, the whole title and the time, with room
// above and below. A button for screen readers, like the kit's cards.
NewsButton {
    id: brief

    property storyCard story
    readonly property NewsPalette colors: NewsApp.theme.palette

    signal activated

    hoverEnabled: true
    padding: 0
    topPadding: 20
    bottomPadding: 20
    text: story.title
    Accessible.role: Accessible.Button
    Accessible.name: story.title
    Accessible.description: story.description(NewsApp.texts.text("storyRead"), NewsApp.texts.text("saved"))
    Accessible.ignored: !visible

    onClicked: activated()
    Keys.onReturnPressed: activated()
    Keys.onEnterPressed: activated()

    background: FocusFrame {
        ring: brief.visualFocus
    }

    contentItem: Column {
        PlainText {
            objectName: "briefPublisher"
            width: parent.width
            text: brief.story.publisherName
            color: brief.colors.accent
            elide: Text.ElideRight
            font.pixelSize: 11
            font.weight: Font.Bold
            font.capitalization: Font.AllUppercase
            Accessible.ignored: true
        }
        Item {
            width: 1
            height: 12
        }
        PlainText {
            objectName: "briefTitle"
            width: parent.width
            text: brief.story.title
            color: NewsApp.theme.onSurface
            wrapMode: Text.Wrap
            lineHeightMode: Text.FixedHeight
            lineHeight: Math.round(font.pixelSize * 1.2)
            font.pixelSize: 21
            font.weight: Font.Bold
            Accessible.ignored: true
        }
        Item {
            width: 1
            height: 12
        }
        PlainText {
            objectName: "briefTime"
            width: parent.width
            text: brief.story.publishedText
            color: brief.colors.muted
            font.pixelSize: 12
            Accessible.ignored: true
        }
    }
}
