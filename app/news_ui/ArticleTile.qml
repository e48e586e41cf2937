import QtQuick
import Halcyra

// A story row: publisher, title and time on the left and, for an https image, a cropped thumbnail on
// the right (its space stays when the image cannot be loaded). `compact` draws a smaller title and
// thumbnail. A button for screen readers, as HeadlineCard.
NewsButton {
    id: tile

    property storyCard story
    property bool compact: false
    readonly property NewsPalette colors: NewsApp.theme.palette
    readonly property articleTileMetrics metrics: NewsKit.articleTileMetrics(compact)
    readonly property bool showsThumbnail: NewsKit.isHttpsImageUrl(story.imageUrl)

    signal activated

    hoverEnabled: true
    leftPadding: 12
    rightPadding: 12
    topPadding: 16
    bottomPadding: 16
    text: story.title
    Accessible.role: Accessible.Button
    Accessible.name: story.title
    Accessible.description: story.description(NewsApp.texts.text("storyRead"), NewsApp.texts.text("saved"))
    Accessible.ignored: !visible

    onClicked: activated()
    Keys.onReturnPressed: activated()
    Keys.onEnterPressed: activated()

    background: FocusFrame {
        ring: tile.visualFocus
        color: tile.hovered ? tile.colors.hover : "transparent"

        Behavior on color {
            ColorAnimation {
                duration: 150
            }
        }
    }

    contentItem: Row {
        spacing: 12

        Column {
            width: parent.width - (tile.showsThumbnail ? tile.metrics.thumbnail.width + parent.spacing : 0)

            PlainText {
                width: parent.width
                text: tile.story.publisherName
                color: tile.colors.accent
                elide: Text.ElideRight
                font.pixelSize: 11
                font.weight: Font.Bold
                font.letterSpacing: 0.5
                font.capitalization: Font.AllUppercase
                Accessible.ignored: true
            }
            Item {
                width: 1
                height: 8
            }
            PlainText {
                objectName: "tileTitle"
                width: parent.width
                text: tile.story.title
                color: NewsApp.theme.onSurface
                wrapMode: Text.Wrap
                maximumLineCount: tile.metrics.titleMaxLines
                elide: Text.ElideRight
                lineHeightMode: Text.FixedHeight
                lineHeight: Math.round(font.pixelSize * 1.26)
                font.pixelSize: tile.metrics.titleFontSize
                font.weight: Font.DemiBold
                Accessible.ignored: true
            }
            Item {
                width: 1
                height: 8
            }
            PlainText {
                width: parent.width
                text: tile.story.publishedText
                color: tile.colors.muted
                font.pixelSize: 12
                Accessible.ignored: true
            }
        }

        NewsImage {
            objectName: "tileThumbnail"
            visible: tile.showsThumbnail
            width: tile.metrics.thumbnail.width
            height: tile.metrics.thumbnail.height
            url: tile.showsThumbnail ? tile.story.imageUrl : ""
            crop: true
            radius: 8
        }
    }
}
