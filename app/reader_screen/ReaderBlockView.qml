import QtQuick
import Halcyra

// One block of the article, as the block model presents it: selectable text (a quote on a rounded
// box), or an image with its caption that fades in once loaded; then the gap that follows every
// block, also one that shows nothing.
Column {
    id: block

    required property string kind
    required property string text
    required property bool heading
    required property int fontSize
    required property bool medium
    required property bool quoteBox
    required property string imageUrl
    required property string caption
    required property int gapAfter
    property bool serif: false
    property string language
    readonly property NewsPalette colors: NewsApp.theme.palette

    // --- text ---
    Rectangle {
        width: block.width
        height: visible ? paragraph.height + (block.quoteBox ? 32 : 0) : 0
        visible: block.kind === "text"
        radius: block.quoteBox ? 8 : 0
        color: block.quoteBox ? block.colors.surface : "transparent"
        border.width: block.quoteBox ? 1 : 0
        border.color: block.colors.hairline

        ReaderSelectableText {
            id: paragraph
            objectName: "readerParagraph"
            x: block.quoteBox ? 16 : 0
            y: block.quoteBox ? 16 : 0
            width: parent.width - 2 * x
            visible: block.kind === "text"
            text: block.kind === "text" ? block.text : ""
            heading: block.heading
            lineHeight: 1.68
            font: ReaderStyle.font(NewsApp.localeCode, block.language, block.serif, block.fontSize,
                                   block.medium ? Font.Medium : Font.Normal)
        }
    }

    // --- image ---
    ReaderImage {
        width: block.width
        visible: block.kind === "image"
        url: block.kind === "image" ? block.imageUrl : ""
        caption: block.caption
    }

    Item {
        width: 1
        height: block.gapAfter
    }
}
