pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Halcyra

// The questions the reader asks (its controller's `dialog`): the translation's target language, the
// download of a missing model, and why this story is shown. Each answer goes back to the controller;
// closing a dialog any other way dismisses it.
Item {
    id: dialogs

    required property ReaderScreenController controller
    readonly property NewsPalette colors: NewsApp.theme.palette

    function sync(): void {
        const shown = controller.dialog;
        for (const dialog of [languages, download, reason]) {
            if (dialog.name === shown && !dialog.opened)
                dialog.open();
            else if (dialog.name !== shown && dialog.visible)
                dialog.close();
        }
    }

    Connections {
        target: dialogs.controller

        function onDialogChanged(): void {
            dialogs.sync();
        }
    }
    Component.onCompleted: sync()

    component ReaderDialog: Dialog {
        id: dialog

        required property string name
        required property ReaderScreenController controller

        // Answers the question and closes the dialog.
        function reply(answer: string): void {
            if (controller.dialog === name)
                controller.answerDialog(answer);
            close();
        }

        parent: T.Overlay.overlay
        anchors.centerIn: parent
        width: Math.min(420, (parent ? parent.width : 420) - 48)
        modal: true
        focus: true
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        // Closing the dialog without an answer dismisses the question.
        onClosed: reply("")

        PopupPalette {
            popup: dialog
        }
    }

    ReaderDialog {
        id: languages
        objectName: "languageDialog"
        name: "languages"
        controller: dialogs.controller
        title: NewsApp.texts.text("translateStory")
        padding: 8

        contentItem: ListView {
            implicitHeight: contentHeight
            clip: true
            model: dialogs.controller.translationLanguages
            focus: true
            keyNavigationEnabled: true
            Accessible.role: Accessible.List
            Accessible.name: languages.title

            delegate: ItemDelegate {
                required property string modelData
                required property int index

                objectName: "language_" + modelData
                width: ListView.view.width
                text: NewsApp.texts.languageName(modelData) + " · " + NewsApp.texts.text("translateStory")
                highlighted: ListView.isCurrentItem
                Accessible.name: text
                onClicked: languages.reply(modelData)
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
            }
        }
    }

    ReaderDialog {
        id: download
        objectName: "downloadDialog"
        name: "download"
        controller: dialogs.controller
        title: NewsApp.texts.text("downloadRequired")

        contentItem: Label {
            objectName: "downloadPrompt"
            textFormat: Text.PlainText
            text: NewsApp.texts.downloadPrompt(NewsApp.texts.languageName(dialogs.controller.dialogLanguage))
            wrapMode: Text.Wrap
        }
        // The system's own Cancel label, and Download.
        standardButtons: Dialog.Ok | Dialog.Cancel
        Component.onCompleted: {
            const confirm = standardButton(Dialog.Ok);
            // Bound, so that a language chosen meanwhile reaches it.
            confirm.text = Qt.binding(() => NewsApp.texts.text("downloadModel"));
            confirm.objectName = "downloadConfirm";
        }
        onAccepted: reply("yes")
        onRejected: reply("no")
    }

    ReaderDialog {
        id: reason
        objectName: "reasonDialog"
        name: "reason"
        controller: dialogs.controller
        title: NewsApp.texts.text("whyRecommended")
        standardButtons: Dialog.Ok
        onAccepted: reply("ok")

        contentItem: Label {
            objectName: "reasonText"
            textFormat: Text.PlainText
            text: dialogs.controller.reasonKey.length > 0 ? NewsApp.texts.text(dialogs.controller.reasonKey) : ""
            wrapMode: Text.Wrap
        }
    }
}
