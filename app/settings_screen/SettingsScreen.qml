pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Halcyra

// Every setting on one scrolling page under a 48-high bar (back, the title): the four single-choice
// lists, the personalised-news switch, clearing the recommendation data, the translation models and
// the about notes, in one centred column. The questions the controller asks are dialogs.
Page {
    id: page

    required property SettingsScreenController controller
    readonly property NewsPalette colors: NewsApp.theme.palette
    readonly property real inset: width < 600 ? 20 : 28

    // The label of a choice: its text, or the language name of its value.
    function choiceLabel(choice: var): string {
        return choice.textKey.length > 0 ? NewsApp.texts.text(choice.textKey) : NewsApp.texts.languageName(choice.value);
    }

    objectName: "settingsScreen"
    padding: 0
    focusPolicy: Qt.NoFocus
    background: Rectangle {
        color: NewsApp.theme.surface
    }

    header: Item {
        implicitHeight: 48

        ToolbarIconButton {
            id: backButton
            objectName: "settingsBackButton"
            anchors.left: parent.left
            anchors.leftMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            iconName: "arrow_back"
            text: NewsApp.texts.text("back")
            onActivated: page.controller.back()
        }
        PlainText {
            objectName: "settingsTitle"
            anchors.left: backButton.right
            anchors.leftMargin: 8
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            text: NewsApp.texts.text("settings")
            color: NewsApp.theme.onSurface
            elide: Text.ElideRight
            font.pixelSize: 16
            font.weight: Font.DemiBold
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
    }

    component Divider: Rectangle {
        x: 16
        width: (parent ? parent.width : 0) - 32
        height: 1
        color: NewsApp.theme.palette.hairline
        Accessible.ignored: true
    }
    component Heading: PlainText {
        required property string key

        x: page.inset
        width: (parent ? parent.width : 0) - 2 * page.inset
        topPadding: 20
        bottomPadding: 6
        text: NewsApp.texts.text(key)
        color: NewsApp.theme.palette.accent
        font.pixelSize: 13
        font.weight: Font.Bold
        font.letterSpacing: 0.3
        wrapMode: Text.Wrap
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }
    component Note: Column {
        id: note

        required property string title
        required property string body

        x: page.inset
        width: (parent ? parent.width : 0) - 2 * page.inset
        topPadding: 14
        bottomPadding: 14
        spacing: 4

        PlainText {
            width: parent.width
            text: note.title
            color: NewsApp.theme.onSurface
            font.pixelSize: 15
            font.weight: Font.Medium
            wrapMode: Text.Wrap
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        PlainText {
            width: parent.width
            text: note.body
            color: NewsApp.theme.palette.muted
            font.pixelSize: 13
            lineHeight: 1.15
            wrapMode: Text.Wrap
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }

    Flickable {
        id: scroller
        objectName: "settingsList"
        anchors.fill: parent
        contentHeight: column.height + 32
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}

        // Keeps the control that takes the keyboard focus in view.
        Connections {
            target: page.Window.window
            function onActiveFocusItemChanged(): void {
                const focused = page.Window.activeFocusItem;
                if (!focused || !scroller.visible)
                    return;
                for (let up = focused.parent; up; up = up.parent) {
                    if (up === scroller.contentItem) {
                        const top = focused.mapToItem(scroller.contentItem, 0, 0).y;
                        const bottom = top + focused.height;
                        if (top < scroller.contentY)
                            scroller.contentY = Math.max(0, top - 16);
                        else if (bottom > scroller.contentY + scroller.height)
                            scroller.contentY = Math.min(scroller.contentHeight - scroller.height, bottom - scroller.height + 16);
                        return;
                    }
                }
            }
        }

        Column {
            id: column
            x: Math.max(0, (scroller.width - width) / 2)
            width: Math.min(scroller.width, 720)

            // 1-4: the single-choice lists.
            Repeater {
                model: page.controller.sections

                Column {
                    id: section

                    required property var modelData
                    required property int index

                    objectName: "section_" + modelData.name
                    width: column.width

                    Divider {
                        visible: section.index > 0
                    }
                    Heading {
                        key: section.modelData.name
                    }
                    Column {
                        width: parent.width
                        Accessible.role: Accessible.List
                        Accessible.name: NewsApp.texts.text(section.modelData.name)

                        Repeater {
                            model: section.modelData.choices

                            RadioDelegate {
                                id: choice

                                required property var modelData

                                function pick(): void {
                                    page.controller.choose(section.modelData.name, modelData.value);
                                    checked = Qt.binding(() => page.controller.chosen[section.modelData.name] === choice.modelData.value);
                                }

                                objectName: "choice_" + section.modelData.name + "_" + modelData.value
                                focusPolicy: Qt.StrongFocus
                                x: page.inset - 12
                                width: parent.width - 2 * x
                                leftPadding: 12
                                rightPadding: 12
                                text: page.choiceLabel(modelData)
                                checked: page.controller.chosen[section.modelData.name] === modelData.value
                                font.pixelSize: 15
                                Accessible.name: text
                                // The controller decides what is checked; no other choice is unchecked behind its back.
                                autoExclusive: false

                                onClicked: pick()
                                Keys.onReturnPressed: pick()
                                Keys.onEnterPressed: pick()
                                background: Rectangle {
                                    radius: 10
                                    color: choice.hovered ? NewsApp.theme.palette.hover : "transparent"
                                    border.width: choice.visualFocus ? 2 : 0
                                    border.color: NewsApp.theme.palette.accent
                                }
                                // A ring that reads in both themes, filled with the accent when chosen.
                                indicator: Rectangle {
                                    x: choice.width - width - choice.rightPadding
                                    y: choice.topPadding + (choice.availableHeight - height) / 2
                                    implicitWidth: 20
                                    implicitHeight: 20
                                    radius: 10
                                    color: "transparent"
                                    border.width: 2
                                    border.color: choice.checked ? NewsApp.theme.palette.accent : NewsApp.theme.outline

                                    Rectangle {
                                        anchors.centerIn: parent
                                        width: 10
                                        height: 10
                                        radius: 5
                                        color: NewsApp.theme.palette.accent
                                        visible: choice.checked
                                    }
                                }
                            }
                        }
                    }
                }
            }

            // 5: personalised news.
            Divider {}
            SwitchDelegate {
                id: personalizedSwitch
                objectName: "personalizedSwitch"
                focusPolicy: Qt.StrongFocus
                x: page.inset - 12
                width: column.width - 2 * x
                topPadding: 14
                bottomPadding: 14
                leftPadding: 12
                text: NewsApp.texts.text("personalizedNews")
                checked: page.controller.personalized
                Accessible.name: text
                Accessible.description: NewsApp.texts.text("personalizedNewsDescription")
                onToggled: {
                    page.controller.personalized = checked;
                    checked = Qt.binding(() => page.controller.personalized);
                }
                Keys.onReturnPressed: page.controller.personalized = !page.controller.personalized
                Keys.onEnterPressed: page.controller.personalized = !page.controller.personalized
                contentItem: Column {
                    rightPadding: personalizedSwitch.indicator.width + 12
                    spacing: 4

                    PlainText {
                        width: parent.width - parent.rightPadding
                        text: personalizedSwitch.text
                        color: NewsApp.theme.onSurface
                        font.pixelSize: 15
                        font.weight: Font.Medium
                        wrapMode: Text.Wrap
                        Accessible.ignored: true
                    }
                    PlainText {
                        width: parent.width - parent.rightPadding
                        text: NewsApp.texts.text("personalizedNewsDescription")
                        color: NewsApp.theme.palette.muted
                        font.pixelSize: 13
                        lineHeight: 1.15
                        wrapMode: Text.Wrap
                        Accessible.ignored: true
                    }
                }
                background: Rectangle {
                    radius: 10
                    color: personalizedSwitch.hovered ? NewsApp.theme.palette.hover : "transparent"
                    border.width: personalizedSwitch.visualFocus ? 2 : 0
                    border.color: NewsApp.theme.palette.accent
                }
            }

            // 6: clearing the recommendation data.
            ItemDelegate {
                id: clearEntry
                objectName: "clearRecommendations"
                focusPolicy: Qt.StrongFocus
                x: page.inset - 12
                width: column.width - 2 * x
                topPadding: 14
                bottomPadding: 14
                leftPadding: 12
                text: NewsApp.texts.text("clearRecommendationData")
                Accessible.name: text
                Accessible.description: NewsApp.texts.text("clearRecommendationDescription")
                onClicked: page.controller.requestClear()
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                contentItem: Column {
                    spacing: 4

                    PlainText {
                        width: parent.width
                        text: clearEntry.text
                        color: NewsApp.theme.error
                        font.pixelSize: 15
                        font.weight: Font.Medium
                        wrapMode: Text.Wrap
                        Accessible.ignored: true
                    }
                    PlainText {
                        width: parent.width
                        text: NewsApp.texts.text("clearRecommendationDescription")
                        color: NewsApp.theme.palette.muted
                        font.pixelSize: 13
                        lineHeight: 1.15
                        wrapMode: Text.Wrap
                        Accessible.ignored: true
                    }
                }
                background: Rectangle {
                    radius: 10
                    color: clearEntry.hovered ? NewsApp.theme.palette.hover : "transparent"
                    border.width: clearEntry.visualFocus ? 2 : 0
                    border.color: NewsApp.theme.palette.accent
                }
            }

            // 7: the translation models.
            Divider {}
            Heading {
                key: "translationModels"
            }
            Repeater {
                model: page.controller.models

                Item {
                    id: modelRow

                    required property var modelData
                    readonly property string name: NewsApp.texts.languageName(modelData.code)
                    readonly property string status: NewsApp.texts.text(modelData.available ? "downloaded" : "notDownloaded")

                    objectName: "model_" + modelData.code
                    width: column.width
                    height: Math.max(48, rowTexts.implicitHeight + 16)

                    Column {
                        id: rowTexts
                        anchors.left: parent.left
                        anchors.leftMargin: page.inset
                        anchors.right: downloadButton.left
                        anchors.rightMargin: 12
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 2
                        Accessible.role: Accessible.StaticText
                        Accessible.name: modelRow.name + ", " + modelRow.status

                        PlainText {
                            width: parent.width
                            text: modelRow.name
                            color: NewsApp.theme.onSurface
                            font.pixelSize: 15
                            elide: Text.ElideRight
                            Accessible.ignored: true
                        }
                        PlainText {
                            objectName: "modelStatus"
                            width: parent.width
                            text: modelRow.status
                            color: modelRow.modelData.available ? NewsApp.theme.palette.accent : NewsApp.theme.palette.muted
                            font.pixelSize: 13
                            elide: Text.ElideRight
                            Accessible.ignored: true
                        }
                    }
                    KitButton {
                        id: downloadButton
                        objectName: "downloadButton"
                        anchors.right: parent.right
                        anchors.rightMargin: page.inset - 10
                        anchors.verticalCenter: parent.verticalCenter
                        visible: !modelRow.modelData.available
                        width: visible ? implicitWidth : 0
                        text: NewsApp.texts.text("downloadModel")
                        Accessible.name: text + " " + modelRow.name
                        onActivated: page.controller.requestDownload(modelRow.modelData.code)
                    }
                }
            }

            // 8: about and the translation credit.
            Divider {}
            Note {
                objectName: "aboutNote"
                title: NewsApp.texts.text("about")
                body: NewsApp.texts.text("privacyNote")
            }
            Note {
                objectName: "creditNote"
                title: NewsApp.texts.text("translationCredit")
                body: NewsApp.texts.text("translationDisclaimer")
            }
        }
    }

    // The page's questions. Closing a dialog any other way than its buttons answers no.
    component Question: Dialog {
        id: question

        required property string name

        function reply(answer: string): void {
            if (page.controller.dialog === name)
                page.controller.answerDialog(answer);
            close();
        }

        parent: T.Overlay.overlay
        anchors.centerIn: parent
        width: Math.min(440, (parent ? parent.width : 440) - 48)
        modal: true
        focus: true
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        standardButtons: Dialog.Ok | Dialog.Cancel
        onAccepted: reply("yes")
        onRejected: reply("no")
        onClosed: reply("no")

        PopupPalette {
            popup: question
        }
    }

    // Opens the dialog of the controller's question and closes the others.
    function syncDialogs(): void {
        for (const question of [downloadQuestion, clearQuestion]) {
            if (question.name === controller.dialog && !question.opened)
                question.open();
            else if (question.name !== controller.dialog && question.visible)
                question.close();
        }
    }
    Connections {
        target: page.controller
        function onDialogChanged(): void {
            page.syncDialogs();
        }
    }
    Component.onCompleted: syncDialogs()

    Question {
        id: downloadQuestion
        objectName: "downloadDialog"
        name: "download"
        title: NewsApp.texts.text("downloadRequired")
        contentItem: Label {
            objectName: "downloadPrompt"
            textFormat: Text.PlainText
            text: NewsApp.texts.downloadPrompt(NewsApp.texts.languageName(page.controller.dialogLanguage))
            wrapMode: Text.Wrap
        }
        Component.onCompleted: {
            const confirm = standardButton(Dialog.Ok);
            // Bound, so that a language chosen meanwhile reaches it.
            confirm.text = Qt.binding(() => NewsApp.texts.text("downloadModel"));
            confirm.objectName = "downloadConfirm";
        }
    }
    Question {
        id: clearQuestion
        objectName: "clearDialog"
        name: "clear"
        title: NewsApp.texts.text("clearRecommendationData")
        contentItem: Label {
            textFormat: Text.PlainText
            text: NewsApp.texts.text("clearRecommendationDescription")
            wrapMode: Text.Wrap
        }
        Component.onCompleted: {
            const confirm = standardButton(Dialog.Ok);
            // Bound, so that a language chosen meanwhile reaches it.
            confirm.text = Qt.binding(() => NewsApp.texts.text("clearRecommendationData"));
            confirm.objectName = "clearConfirm";
        }
    }
}
