import QtQuick
import Halcyra

// The background of a kit control: a rounded box in `color` that shows a ring while `ring` (the
// control has the focus from the keyboard), so that Tab shows where it is.
Rectangle {
    required property bool ring

    radius: 12
    color: "transparent"
    border.width: ring ? 2 : 0
    border.color: NewsApp.theme.palette.accent
}
