import QtQuick
import QtQuick.Templates as T

// The base of the kit's buttons: the button template, as large as its content and padding or its
// background and insets, whichever is larger. Built on the template alone, so that the first screen
// reads no control style while the program starts.
T.AbstractButton {
    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)
}
