import QtQuick
import Halcyra

// A thin line that shows work in progress, laid across the top edge of what is loading: a moving
// stroke in the theme's primary colour over a faint track of the line's whole height. The stroke
// moves only while the line can be seen.
Rectangle {
    id: line

    readonly property real strokeWidth: Math.max(24, width / 3)

    implicitWidth: 200
    implicitHeight: 2
    color: NewsApp.theme.outlineVariant
    clip: true
    Accessible.role: Accessible.ProgressBar
    Accessible.ignored: !visible

    Rectangle {
        width: line.strokeWidth
        height: parent.height
        color: NewsApp.theme.primary

        XAnimator on x {
            from: -line.strokeWidth
            to: line.width
            duration: 1200
            loops: Animation.Infinite
            running: line.visible
        }
    }
}
