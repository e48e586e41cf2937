import QtQuick
import Halcyra

// The loading placeholder: blocks in the shape of a feed whose tint pulses between 0.14 and 0.22 of
// the palette's hover colour over its surface colour. The pulse runs only while the placeholder is
// visible. It scrolls like the list it stands for.
Flickable {
    id: skeleton

    property real pulse
    readonly property NewsPalette colors: NewsApp.theme.palette
    readonly property color tint: NewsKit.skeletonTint(colors.hover, colors.surface, pulse)

    contentHeight: column.height
    boundsBehavior: Flickable.StopAtBounds
    Accessible.role: Accessible.Animation
    Accessible.name: NewsApp.texts.text("loadingNews")
    Accessible.ignored: !visible

    SequentialAnimation on pulse {
        running: skeleton.visible
        loops: Animation.Infinite

        NumberAnimation {
            from: 0
            to: 1
            duration: 1900
        }
        NumberAnimation {
            from: 1
            to: 0
            duration: 1900
        }
    }

    // A hero block, a headline, then three stories; the last story's space below is the padding.
    Column {
        id: column
        x: 20
        width: skeleton.width - 40
        topPadding: 20
        bottomPadding: -4

        Rectangle {
            width: parent.width
            height: width * 9 / 16
            radius: 12
            color: skeleton.tint
        }
        Item {
            width: 1
            height: 16
        }
        Rectangle {
            width: Math.min(110, parent.width)
            height: 12
            radius: 12
            color: skeleton.tint
        }
        Item {
            width: 1
            height: 12
        }
        Rectangle {
            width: parent.width
            height: 24
            radius: 12
            color: skeleton.tint
        }
        Item {
            width: 1
            height: 8
        }
        Rectangle {
            width: Math.min(260, parent.width)
            height: 24
            radius: 12
            color: skeleton.tint
        }
        Item {
            width: 1
            height: 32
        }
        Rectangle {
            width: Math.min(90, parent.width)
            height: 12
            radius: 12
            color: skeleton.tint
        }
        Item {
            width: 1
            height: 12
        }
        Rectangle {
            width: parent.width
            height: 20
            radius: 12
            color: skeleton.tint
        }
        Item {
            width: 1
            height: 24
        }
        Rectangle {
            width: Math.min(90, parent.width)
            height: 12
            radius: 12
            color: skeleton.tint
        }
        Item {
            width: 1
            height: 12
        }
        Rectangle {
            width: parent.width
            height: 20
            radius: 12
            color: skeleton.tint
        }
        Item {
            width: 1
            height: 24
        }
        Rectangle {
            width: Math.min(90, parent.width)
            height: 12
            radius: 12
            color: skeleton.tint
        }
        Item {
            width: 1
            height: 12
        }
        Rectangle {
            width: parent.width
            height: 20
            radius: 12
            color: skeleton.tint
        }
        Item {
            width: 1
            height: 24
        }
    }
}
