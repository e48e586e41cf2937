import QtQuick
import QtQuick.Controls.Basic
import Halcyra

// The reader's actions, in order: save, translate (once there is a result), focus reading (when the
// shell offers it) and the "more" menu (why this story, read later, not interested, block this source).
Row {
    id: actions

    required property ReaderScreenController controller

    spacing: 4

    ToolbarIconButton {
        objectName: "saveButton"
        iconName: actions.controller.saved ? "bookmark" : "bookmark_border"
        text: NewsApp.texts.text(actions.controller.saved ? "removeSaved" : "saveStory")
        Accessible.checkable: true
        Accessible.checked: actions.controller.saved
        onActivated: actions.controller.toggleSave()
    }
    ToolbarIconButton {
        objectName: "translateButton"
        visible: actions.controller.hasResult
        enabled: !actions.controller.translating
        iconName: "translate"
        text: NewsApp.texts.text("translateStory")
        onActivated: actions.controller.translate()
    }
    ToolbarIconButton {
        objectName: "focusButton"
        visible: actions.controller.canToggleFocus
        iconName: ReaderStyle.focusModeIcon(actions.controller.focusMode)
        text: NewsApp.texts.text("focusReading")
        Accessible.checkable: true
        Accessible.checked: actions.controller.focusMode
        onActivated: actions.controller.toggleFocus()
    }
    ToolbarIconButton {
        id: moreButton
        objectName: "moreButton"
        iconName: "more_vert"
        text: NewsApp.texts.text("whyRecommended")
        Accessible.role: Accessible.ButtonMenu
        onActivated: menu.open()

        Menu {
            id: menu
            objectName: "readerMenu"
            y: moreButton.height

            PopupPalette {
                popup: menu
            }

            MenuItem {
                objectName: "menuReason"
                text: NewsApp.texts.text("whyRecommended")
                onTriggered: actions.controller.chooseMenuItem("reason")
            }
            MenuItem {
                objectName: "menuLater"
                text: NewsApp.texts.text("readLater")
                // The label stays the same; the check mark (and screen readers) tell the state.
                checkable: true
                checked: actions.controller.readLater
                onToggled: checked = Qt.binding(() => actions.controller.readLater)
                onTriggered: actions.controller.chooseMenuItem("later")
            }
            MenuItem {
                objectName: "menuDislike"
                text: NewsApp.texts.text("notInterested")
                onTriggered: actions.controller.chooseMenuItem("dislike")
            }
            MenuItem {
                objectName: "menuBlock"
                text: NewsApp.texts.text("blockSource")
                onTriggered: actions.controller.chooseMenuItem("block")
            }
        }
    }
}
