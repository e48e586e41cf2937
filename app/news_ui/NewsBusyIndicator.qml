import QtQuick
import Halcyra

// The circular progress indicator: a quarter of a ring in the theme's primary colour turning over
// the faint whole ring. It turns only while it can be seen, so a hidden one costs nothing.
Item {
    id: indicator

    readonly property bool running: visible

    implicitWidth: 48
    implicitHeight: 48
    Accessible.role: Accessible.Indicator
    Accessible.ignored: !visible

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: "transparent"
        border.width: 4
        border.color: NewsApp.theme.outlineVariant
    }
    Item {
        anchors.fill: parent

        Item {
            width: parent.width / 2
            height: parent.height / 2
            clip: true

            Rectangle {
                width: parent.width * 2
                height: parent.height * 2
                radius: width / 2
                color: "transparent"
                border.width: 4
                border.color: NewsApp.theme.primary
            }
        }

        RotationAnimator on rotation {
            from: 0
            to: 360
            duration: 1000
            loops: Animation.Infinite
            running: indicator.running
        }
    }
}
