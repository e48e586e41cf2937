pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import Halcyra

// The followed events, newest first: a progress indicator while the list is read, a note when there
// are none, else one row per event (its title and a chevron) that reopens the event's timeline. The
// list is read again whenever the page is on top again.
Page {
    id: page

    required property FollowedEventsScreenController controller
    readonly property NewsPalette colors: NewsApp.theme.palette

    objectName: "followedEventsScreen"
    padding: 0
    focusPolicy: Qt.NoFocus
    background: Rectangle {
        color: NewsApp.theme.surface
    }

    StackView.onActivated: page.controller.reload()

    header: Item {
        implicitHeight: 48

        ToolbarIconButton {
            id: backButton
            objectName: "followedBackButton"
            anchors.left: parent.left
            anchors.leftMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            iconName: "arrow_back"
            text: NewsApp.texts.text("back")
            onActivated: page.controller.back()
        }
        PlainText {
            objectName: "followedBarTitle"
            anchors.left: backButton.right
            anchors.leftMargin: 8
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            text: page.controller.pageTitle
            color: NewsApp.theme.onSurface
            elide: Text.ElideRight
            font.pixelSize: 16
            font.weight: Font.DemiBold
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
    }

    NewsProgressLine {
        objectName: "followedOpening"
        z: 1
        width: parent.width
        height: 2
        visible: page.controller.opening
        Accessible.name: page.controller.pageTitle
    }

    NewsBusyIndicator {
        objectName: "followedLoading"
        anchors.centerIn: parent
        visible: page.controller.loading
        Accessible.name: page.controller.pageTitle
    }

    PlainText {
        objectName: "noFollowedEvents"
        anchors.centerIn: parent
        width: Math.min(parent.width - 40, 520)
        visible: !page.controller.loading && page.controller.events.count === 0
        text: page.controller.emptyText
        color: page.colors.muted
        font.pixelSize: 16
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
    }

    ListView {
        id: list
        objectName: "followedEventList"
        anchors.fill: parent
        visible: !page.controller.loading && page.controller.events.count > 0
        model: page.controller.events
        boundsBehavior: Flickable.StopAtBounds
        keyNavigationEnabled: false
        topMargin: 8
        bottomMargin: 24
        Accessible.role: Accessible.List
        Accessible.name: page.controller.pageTitle
        ScrollBar.vertical: ScrollBar {
            Accessible.name: list.Accessible.name
        }

        delegate: Item {
            id: entry

            required property string title
            required property int index

            width: list.width
            height: rowButton.height

            ListItemButton {
                id: rowButton
                objectName: "followedEventRow"
                x: Math.max(0, (list.width - width) / 2)
                width: Math.min(list.width, 820)
                implicitHeight: Math.max(titleText.implicitHeight, chevron.height) + 32
                Accessible.name: entry.title
                onActivated: page.controller.open(entry.index)

                PlainText {
                    id: titleText
                    anchors.left: parent.left
                    anchors.leftMargin: 28
                    anchors.right: chevron.left
                    anchors.rightMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    text: entry.title
                    color: NewsApp.theme.onSurface
                    font.pixelSize: 16
                    font.weight: Font.Medium
                    wrapMode: Text.Wrap
                    Accessible.ignored: true
                }
                NewsIcon {
                    id: chevron
                    anchors.right: parent.right
                    anchors.rightMargin: 20
                    anchors.verticalCenter: parent.verticalCenter
                    name: "chevron_right"
                    size: 22
                    color: page.colors.muted
                }
                Rectangle {
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    anchors.leftMargin: 16
                    anchors.rightMargin: 16
                    height: 1
                    color: page.colors.hairline
                }
            }
        }
    }
}
