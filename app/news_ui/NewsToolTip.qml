import QtQuick
import QtQuick.Controls

// The tooltip of a button: `text` over or under the button it is made in, shown once the pointer has
// rested on the button for a moment. Loaded only when first needed, so that the control style is read
// then and not while the program starts.
ToolTip {
    delay: 600
}
