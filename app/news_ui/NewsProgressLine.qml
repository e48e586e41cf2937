import QtQuick
import QtQuick.Templates as T
import Halcyra

// A thin line that shows work in progress, laid across the top edge of what is loading: a moving
// stroke in the theme's primary colour over a faint track of the line's whole height. The stroke
// moves only while the line can be seen.
T.ProgressBar {
    id: line

    implicitWidth: 200
    implicitHeight: 2
    indeterminate: true

    readonly property real strokeWidth: Math.max(24, width / 3)

    background: Rectangle {
        color: NewsApp.theme.outlineVariant
    }
    contentItem: Item {
        clip: true

        Rectangle {
            width: line.strokeWidth
            height: parent.height
            color: NewsApp.theme.primary

            XAnimator on x {
                from: -line.strokeWidth
                to: line.width
                duration: 1200
                loops: Animation.Infinite
                running: line.visible && line.indeterminate
            }
        }
    }
}
