import QtQuick
import Halcyra

// The base of the kit's buttons (NewsButtonBase), as large as its content and padding or its
// background and insets, whichever is larger.
NewsButtonBase {
    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)
}
