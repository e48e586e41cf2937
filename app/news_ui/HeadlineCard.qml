import QtQuick
import Halcyra

// The large story card: the hero image, the publisher, the headline, the summary and the time.
// A button for screen readers: its name is the headline, its description the publisher, the time
// and the story's read and saved marks. Tapping it, or Enter or Space on it, emits activated().
NewsButton {
    id: card

    property storyCard story
    readonly property NewsPalette colors: NewsApp.theme.palette

    signal activated

    hoverEnabled: true
    padding: 0
    text: story.title
    scale: hovered ? 1.012 : 1
    Accessible.role: Accessible.Button
    Accessible.name: story.title
    Accessible.description: story.description(NewsApp.texts.text("storyRead"), NewsApp.texts.text("saved"))
    Accessible.ignored: !visible

    onClicked: activated()
    Keys.onReturnPressed: activated()
    Keys.onEnterPressed: activated()

    Behavior on scale {
        NumberAnimation {
            duration: 150
        }
    }

    background: FocusFrame {
        ring: card.visualFocus
    }

    contentItem: Column {
        EditorialImage {
            width: parent.width
            url: card.story.imageUrl
            hero: true
        }
        Item {
            width: 1
            height: 16
        }
        PlainText {
            width: parent.width
            text: card.story.publisherName
            color: card.colors.accent
            elide: Text.ElideRight
            font.pixelSize: 12
            font.weight: Font.Bold
            font.letterSpacing: 0.5
            font.capitalization: Font.AllUppercase
            Accessible.ignored: true
        }
        Item {
            width: 1
            height: 12
        }
        PlainText {
            objectName: "headlineTitle"
            width: parent.width
            text: card.story.title
            color: NewsApp.theme.onSurface
            wrapMode: Text.Wrap
            maximumLineCount: 3
            elide: Text.ElideRight
            lineHeightMode: Text.FixedHeight
            lineHeight: Math.round(font.pixelSize * 1.16)
            font.pixelSize: NewsKit.headlineFontSize(card.Window.width)
            font.weight: Font.Bold
            Accessible.ignored: true
        }
        Item {
            width: 1
            height: 12
            visible: card.story.showsSummary
        }
        PlainText {
            objectName: "headlineSummary"
            width: parent.width
            visible: card.story.showsSummary
            text: card.story.summary
            color: card.colors.muted
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            font.pixelSize: 14
            Accessible.ignored: true
        }
        Item {
            width: 1
            height: 12
        }
        PlainText {
            width: parent.width
            text: card.story.publishedText
            color: card.colors.muted
            font.pixelSize: 12
            Accessible.ignored: true
        }
        Item {
            width: 1
            height: 24
        }
    }
}
