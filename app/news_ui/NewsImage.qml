import QtQuick
import Halcyra

// A network image of the news screens, loaded through the image cache and decoded off the UI thread
// at exactly the size it is drawn at: `crop` fills the item and cuts what overflows, otherwise the
// image is fitted inside. Corners are rounded by `radius`. A failed image draws nothing: the pixels
// are asked for only once the cache has the file.
Image {
    id: image

    property string url
    property bool crop: false
    property real radius: 0
    readonly property real pixelRatio: Screen.devicePixelRatio

    source: probe.naturalWidth > 0 && width > 0 && height > 0
            ? NewsKit.imageSource(url, crop, Math.round(radius * pixelRatio)) : ""
    sourceSize.width: Math.round(width * pixelRatio)
    sourceSize.height: Math.round(height * pixelRatio)
    asynchronous: true
    cache: false
    fillMode: Image.PreserveAspectFit
    Accessible.ignored: true

    NewsImageProbe {
        id: probe
        url: image.url
    }
}
