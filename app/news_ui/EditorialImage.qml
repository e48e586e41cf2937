import QtQuick
import Halcyra

// A story image that takes no space until its natural size is known, and then only when the rules
// of NewsKit.editorialImageBox allow it (hero or not, the window's width, the width given to it).
// Addresses that do not start with "https://" are never loaded. An image that fails draws nothing.
Item {
    id: root

    property string url
    property bool hero: false

    readonly property bool accepted: NewsKit.isHttpsImageUrl(url)
    readonly property editorialImageBox layoutBox: NewsKit.editorialImageBox(probe.naturalWidth, probe.naturalHeight,
                                                                             hero, Window.width, width)
    readonly property bool shown: layoutBox.shown && image.status !== Image.Error

    implicitHeight: shown ? layoutBox.box.height : 0
    visible: shown
    Accessible.ignored: true

    NewsImageProbe {
        id: probe
        url: root.accepted ? root.url : ""
    }

    NewsImage {
        id: image
        objectName: "editorialImagePixels"
        x: (root.width - width) / 2
        y: (root.layoutBox.box.height - height) / 2
        width: root.layoutBox.image.width
        height: root.layoutBox.image.height
        url: root.layoutBox.shown ? root.url : ""
        radius: 12
    }
}
