import QtQuick
import Halcyra

// An image of the article: fitted into the text column at its own aspect ratio, never wider than it
// is, fading in over 500 ms once loaded and out over 1 s when it goes; nothing when it cannot be
// loaded. Its caption follows it and goes with it when the image fails (ReaderStyle.captionShown),
// and is its name for screen readers.
Column {
    id: figure

    property string url
    property string caption
    readonly property NewsPalette colors: NewsApp.theme.palette
    readonly property bool failed: probe.failed || pixels.status === Image.Error
    readonly property size box: ReaderStyle.imageBox(probe.naturalWidth, probe.naturalHeight, width)

    spacing: 8
    Accessible.role: Accessible.Graphic
    Accessible.ignored: url.length === 0
    Accessible.name: caption

    NewsImageProbe {
        id: probe
        url: figure.url
    }

    // A failed image is hidden, not shrunk: its pixels keep their size, and so their failure.
    Item {
        width: figure.width
        height: figure.box.height
        visible: ReaderStyle.imageShown(figure.url, figure.failed, height)

        NewsImage {
            id: pixels
            objectName: "readerImagePixels"
            anchors.horizontalCenter: parent.horizontalCenter
            width: figure.box.width
            height: figure.box.height
            url: figure.url
            opacity: status === Image.Ready ? 1 : 0

            Behavior on opacity {
                NumberAnimation {
                    duration: pixels.opacity < 0.5 ? 500 : 1000
                }
            }
        }
    }
    PlainText {
        objectName: "readerImageCaption"
        width: figure.width
        visible: ReaderStyle.captionShown(figure.caption, figure.failed)
        text: figure.caption
        color: figure.colors.muted
        wrapMode: Text.Wrap
        font.pixelSize: 13
        Accessible.ignored: true
    }
}
