import QtQuick
import QtQuick.Controls.Basic
import Halcyra

// A thin line that shows work in progress, laid across the top edge of what is loading: a moving
// stroke in the theme's primary colour over a faint track of the line's whole height.
ProgressBar {
    indeterminate: true
    palette.dark: NewsApp.theme.primary

    background: Rectangle {
        implicitHeight: 2
        color: NewsApp.theme.outlineVariant
    }
}
