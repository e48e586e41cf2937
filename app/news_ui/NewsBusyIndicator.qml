import QtQuick
import QtQuick.Controls.Basic
import Halcyra

// The circular progress indicator, in the theme's primary colour. It turns only while it can be
// seen, so a hidden one costs nothing.
BusyIndicator {
    running: visible
    palette.dark: NewsApp.theme.primary
}
