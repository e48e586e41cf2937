import QtQuick
import QtQuick.Templates as T
import Halcyra

// Keeps a popup (a menu, a dialog) in the window's colours. A popup takes the window's palette when
// it is made and does not follow it afterwards, so whenever the window's palette changes (with the
// theme) the popup is handed it again.
QtObject {
    id: keeper

    required property T.Popup popup
    readonly property var window: keeper.popup.parent ? keeper.popup.parent.Window.window : null

    property Connections paletteWatch: Connections {
        target: keeper.window
        function onPaletteChanged(): void {
            keeper.popup.palette = keeper.window.palette;
        }
    }
}
