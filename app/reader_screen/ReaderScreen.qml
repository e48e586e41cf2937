import QtQuick
import QtQuick.Controls.Basic
import Halcyra

// One story in reader mode. Pushed, it is a page with a 48-high bar (the publisher's name and the
// actions); embedded in the shell, a 56-high row with the back button and the actions heads it. Below
// them: the translation's progress bar, then the skeleton while loading, the unavailable view when
// there is no result, or the story.
//
// Opened, the reader takes the keyboard focus. The keys its controls leave alone (the text only
// copies and selects all) go to the controller, which scrolls the story or goes back.
Page {
    id: page

    required property ReaderScreenController controller
    readonly property NewsPalette colors: NewsApp.theme.palette

    objectName: "readerScreen"
    // A screen reader names the page after its story.
    Accessible.name: page.controller.title
    padding: 0
    focusPolicy: Qt.NoFocus
    background: Rectangle {
        color: NewsApp.theme.surface
    }

    Keys.onPressed: event => {
        event.accepted = page.controller.pressKey(event.key, event.modifiers, content.contentY, content.height,
                                                  content.maxScroll);
    }
    // Pushed: as soon as it comes in. Embedded, the shell gives it the focus once it is loaded.
    StackView.onActivating: page.forceActiveFocus()

    // Pushed: the page's bar. Embedded: the row that heads the content column.
    header: Item {
        objectName: page.controller.embedded ? "readerToolbarRow" : "readerTopBar"
        implicitHeight: page.controller.embedded ? 56 : 48

        Rectangle {
            readonly property color surface: NewsApp.theme.surface

            anchors.fill: parent
            visible: !page.controller.embedded
            color: Qt.rgba(surface.r, surface.g, surface.b, 0.94)
        }
        ToolbarIconButton {
            id: backButton
            objectName: "readerBackButton"
            anchors.left: parent.left
            anchors.leftMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            visible: !page.controller.embedded || page.controller.canGoBack
            iconName: "arrow_back"
            text: NewsApp.texts.text("back")
            onActivated: page.controller.back()
        }
        PlainText {
            objectName: "readerBarTitle"
            anchors.left: backButton.visible ? backButton.right : parent.left
            anchors.leftMargin: 8
            anchors.right: actions.left
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            visible: !page.controller.embedded
            text: page.controller.publisherName
            color: NewsApp.theme.onSurface
            elide: Text.ElideRight
            font.pixelSize: 13
            font.weight: Font.DemiBold
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        ReaderActions {
            id: actions
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            controller: page.controller
        }
    }

    Binding {
        target: page.controller
        property: "availableWidth"
        value: page.width
    }

    NewsProgressLine {
        id: translationProgress
        objectName: "translationProgress"
        z: 1
        width: parent.width
        height: 2
        visible: page.controller.translating
        Accessible.name: NewsApp.texts.text("translateStory")
    }

    NewsSkeleton {
        objectName: "readerSkeleton"
        anchors.fill: parent
        visible: page.controller.loading
    }

    ReaderUnavailable {
        objectName: "readerUnavailable"
        anchors.fill: parent
        visible: !page.controller.loading && !page.controller.hasResult
        controller: page.controller
    }

    ReaderContent {
        id: content
        anchors.fill: parent
        visible: !page.controller.loading && page.controller.hasResult
        controller: page.controller
        focus: true
    }

    ReaderDialogs {
        controller: page.controller
    }
}
