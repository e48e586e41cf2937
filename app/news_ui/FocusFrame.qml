import QtQuick
import QtQuick.Templates as T
import Halcyra

// The background of a kit control: a rounded box in `color` that shows a ring while the control has
// keyboard focus, so that Tab shows where it is.
Rectangle {
    required property T.Control control

    radius: 12
    color: "transparent"
    border.width: control.visualFocus ? 2 : 0
    border.color: NewsApp.theme.palette.accent
}
