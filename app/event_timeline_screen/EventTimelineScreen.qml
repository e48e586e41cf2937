pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import Halcyra

// One news event over time. A 48-high bar (back, the page title, the follow button) above either two
// panes (wide windows: the header and the list of nodes on the left, the selected node's card on the
// right) or one centred column (the header, then a card per node). Events have a few dozen nodes at
// most, so each pane makes all of its rows at once.
Page {
    id: page

    required property EventTimelineScreenController controller
    readonly property NewsPalette colors: NewsApp.theme.palette

    objectName: "eventTimelineScreen"
    padding: 0
    focusPolicy: Qt.NoFocus
    background: Rectangle {
        color: NewsApp.theme.surface
    }

    header: Item {
        implicitHeight: 48

        ToolbarIconButton {
            id: backButton
            objectName: "timelineBackButton"
            anchors.left: parent.left
            anchors.leftMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            iconName: "arrow_back"
            text: NewsApp.texts.text("back")
            onActivated: page.controller.back()
        }
        PlainText {
            objectName: "timelineBarTitle"
            anchors.left: backButton.right
            anchors.leftMargin: 8
            anchors.right: followButton.left
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            text: NewsApp.texts.text("eventTimeline")
            color: NewsApp.theme.onSurface
            elide: Text.ElideRight
            font.pixelSize: 16
            font.weight: Font.DemiBold
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        ToolbarIconButton {
            id: followButton
            objectName: "followButton"
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            iconName: page.controller.followIcon
            text: page.controller.followLabel
            // Checked while following, for screen readers; a press asks the controller and the
            // state follows what it stored.
            Accessible.checkable: true
            Accessible.checked: page.controller.following
            onActivated: page.controller.toggleFollow()
        }
    }

    Binding {
        target: page.controller
        property: "availableWidth"
        value: page.width
    }

    // Keeps the item that takes the keyboard focus in view in the pane that holds it.
    function revealFocus(pane: Flickable): void {
        const focused = page.Window.activeFocusItem;
        if (!focused || !pane.visible)
            return;
        for (let up = focused.parent; up; up = up.parent) {
            if (up === pane.contentItem) {
                const top = focused.mapToItem(pane.contentItem, 0, 0).y;
                const bottom = top + focused.height;
                if (top < pane.contentY)
                    pane.contentY = Math.max(0, top - 16);
                else if (bottom > pane.contentY + pane.height)
                    pane.contentY = Math.min(pane.contentHeight - pane.height, bottom - pane.height + 16);
                return;
            }
        }
    }
    Connections {
        target: page.Window.window
        function onActiveFocusItemChanged(): void {
            page.revealFocus(listPane);
            page.revealFocus(detailPane);
            page.revealFocus(columnPane);
        }
    }

    // One header, at the top of whichever pane shows it.
    TimelineHeader {
        parent: page.controller.wide ? listHeaderSlot : columnHeaderSlot
        width: parent.width
        controller: page.controller
    }

    // Wide: the list pane (the header, then a row per node), a divider, the detail pane.
    Item {
        anchors.fill: parent
        visible: page.controller.wide

        Flickable {
            id: listPane
            objectName: "timelineListPane"
            width: page.controller.listWidth
            height: parent.height
            clip: true
            contentHeight: listContent.height + 24
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {
                Accessible.name: NewsApp.texts.text("eventTimeline")
            }

            Column {
                id: listContent
                width: listPane.width

                Item {
                    id: listHeaderSlot
                    width: listContent.width
                    height: childrenRect.height
                }
                Column {
                    objectName: "timelineNodeList"
                    width: listContent.width
                    Accessible.role: Accessible.List
                    Accessible.name: NewsApp.texts.text("eventTimeline")

                    Repeater {
                        model: page.controller.wide ? page.controller.nodes : null

                        delegate: TimelineNodeRow {
                            required property eventNodeCard card
                            required property int index

                            objectName: "timelineRow"
                            width: listContent.width
                            node: card
                            selected: index === page.controller.selectedIndex
                            onActivated: page.controller.selectedIndex = index
                        }
                    }
                }
            }
        }
        Rectangle {
            id: divider
            x: listPane.width
            width: 1
            height: parent.height
            color: page.colors.hairline
        }
        Flickable {
            id: detailPane
            objectName: "timelineDetail"
            x: divider.x + 1
            width: page.controller.detailWidth
            height: parent.height
            clip: true
            contentHeight: detailContent.height
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {
                Accessible.name: NewsApp.texts.text("eventTimeline")
            }

            // A new node shown starts at its top.
            Connections {
                target: page.controller
                function onSelectionChanged(): void {
                    detailPane.contentY = 0;
                }
            }

            Item {
                id: detailContent
                width: detailPane.width
                height: Math.max(detailPane.height, detailCard.height + 64)

                TimelineNodeCard {
                    id: detailCard
                    objectName: "timelineDetailCard"
                    x: 32
                    y: 32
                    width: detailPane.width - 64
                    visible: page.controller.hasSelectedNode
                    node: page.controller.selectedNode
                    nodeIndex: page.controller.selectedIndex
                    controller: page.controller
                }
                PlainText {
                    objectName: "timelineNoNodes"
                    anchors.centerIn: parent
                    width: parent.width - 64
                    visible: !page.controller.hasSelectedNode
                    text: NewsApp.texts.text("eventNoMoments")
                    color: page.colors.muted
                    font.pixelSize: 15
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                }
            }
        }
    }

    // Single column, centred: the header, then one card per node.
    Flickable {
        id: columnPane
        objectName: "timelineColumn"
        anchors.fill: parent
        visible: !page.controller.wide
        contentHeight: column.height + 24
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {
            Accessible.name: NewsApp.texts.text("eventTimeline")
        }

        Column {
            id: column
            x: (columnPane.width - width) / 2
            width: page.controller.columnWidth

            Item {
                id: columnHeaderSlot
                width: column.width
                height: childrenRect.height
            }
            Column {
                objectName: "timelineCardList"
                width: column.width
                spacing: 8
                Accessible.role: Accessible.List
                Accessible.name: NewsApp.texts.text("eventTimeline")

                Repeater {
                    model: page.controller.wide ? null : page.controller.nodes

                    delegate: TimelineNodeCard {
                        required property eventNodeCard card
                        required property int index

                        objectName: "timelineCard"
                        x: 20
                        width: column.width - 40
                        node: card
                        nodeIndex: index
                        controller: page.controller
                        listItem: true
                    }
                }
            }
            PlainText {
                objectName: "timelineNoNodes"
                x: 20
                width: column.width - 40
                topPadding: 40
                visible: page.controller.nodes.count === 0
                text: NewsApp.texts.text("eventNoMoments")
                color: page.colors.muted
                font.pixelSize: 15
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
            }
        }
    }
}
