pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Halcyra

// The Search tab: the search field, a thin progress bar while a search runs, and the results.
Item {
    id: tab

    required property NewsShellController controller
    readonly property NewsPalette colors: NewsApp.theme.palette

    TextField {
        id: field
        objectName: "searchField"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: 16
        focus: true
        text: tab.controller.searchQuery
        placeholderText: NewsApp.texts.text("searchHint")
        placeholderTextColor: tab.colors.muted
        color: NewsApp.theme.onSurface
        font.pixelSize: 16
        leftPadding: 44
        rightPadding: 48
        topPadding: 14
        bottomPadding: 14
        selectByMouse: true
        EnterKey.type: Qt.EnterKeySearch
        Accessible.role: Accessible.EditableText
        Accessible.name: NewsApp.texts.text("search")
        Accessible.description: NewsApp.texts.text("searchHint")

        onTextEdited: tab.controller.searchQuery = text
        onAccepted: tab.controller.runSearch()

        background: Rectangle {
            radius: 4
            color: "transparent"
            border.width: field.activeFocus ? 2 : 1
            border.color: field.activeFocus ? tab.colors.accent : NewsApp.theme.outline
        }

        NewsIcon {
            anchors.left: parent.left
            anchors.leftMargin: 14
            anchors.verticalCenter: parent.verticalCenter
            name: "search"
            size: 20
            color: tab.colors.muted
        }

        ToolbarIconButton {
            objectName: "searchSubmit"
            anchors.right: parent.right
            anchors.rightMargin: 4
            anchors.verticalCenter: parent.verticalCenter
            text: NewsApp.texts.text("search")
            iconName: "arrow_forward"
            onActivated: tab.controller.runSearch()
        }
    }

    NewsProgressLine {
        id: progress
        objectName: "searchProgress"
        anchors.top: field.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        height: 3
        visible: tab.controller.searching
        Accessible.name: NewsApp.texts.text("search")
    }

    ListView {
        id: results
        objectName: "searchResults"
        anchors.top: progress.bottom
        anchors.topMargin: 4
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        clip: true
        model: tab.controller.searchResults
        keyNavigationEnabled: false
        Accessible.role: Accessible.List
        Accessible.name: NewsApp.texts.text("search")

        delegate: ArticleTile {
            required story
            required property int index
            width: results.width
            onActivated: tab.controller.openSearchResult(index)
            onActiveFocusChanged: {
                if (activeFocus)
                    results.positionViewAtIndex(index, ListView.Contain);
            }
        }

        ScrollBar.vertical: ScrollBar {
            Accessible.name: results.Accessible.name
        }
    }
}
