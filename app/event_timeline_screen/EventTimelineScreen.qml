import QtQuick
import QtQuick.Controls
import Halcyra

// One news event over time. A 48-high bar (back, the page title, the follow button) above either two
// panes (wide windows: the header and the list of nodes on the left, the selected node's card on the
// right) or one centred column (the header, then a card per node).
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
        Text {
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
            iconName: page.controller.following ? "bookmark" : "bookmark_border"
            text: page.controller.followLabel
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

    // Wide: the list pane, a divider, the detail pane.
    Item {
        anchors.fill: parent
        visible: page.controller.wide

        ListView {
            id: nodeList
            objectName: "timelineNodeList"
            width: page.controller.listWidth
            height: parent.height
            clip: true
            model: page.controller.wide ? page.controller.nodes : null
            boundsBehavior: Flickable.StopAtBounds
            currentIndex: page.controller.selectedIndex
            keyNavigationEnabled: false
            Accessible.role: Accessible.List
            Accessible.name: NewsApp.texts.text("eventTimeline")
            header: TimelineHeader {
                width: nodeList.width
                controller: page.controller
            }
            footer: Item {
                width: nodeList.width
                height: 24
            }
            delegate: TimelineNodeRow {
                required property eventNodeCard card
                required property int index

                objectName: "timelineRow"
                width: nodeList.width
                node: card
                selected: index === page.controller.selectedIndex
                onActivated: page.controller.selectedIndex = index
            }
            ScrollBar.vertical: ScrollBar {}
        }
        Rectangle {
            id: divider
            x: nodeList.width
            width: 1
            height: parent.height
            color: page.colors.hairline
        }
        Flickable {
            id: detail
            objectName: "timelineDetail"
            x: divider.x + 1
            width: page.controller.detailWidth
            height: parent.height
            clip: true
            contentHeight: detailContent.height
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}

            Item {
                id: detailContent
                width: detail.width
                height: Math.max(detail.height, detailCard.height + 64)

                TimelineNodeCard {
                    id: detailCard
                    objectName: "timelineDetailCard"
                    x: 32
                    y: 32
                    width: detail.width - 64
                    visible: page.controller.hasSelectedNode
                    node: page.controller.selectedNode
                    nodeIndex: page.controller.selectedIndex
                    controller: page.controller
                }
                Text {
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

    // Single column: the header, then one card per node.
    ListView {
        id: column
        objectName: "timelineColumn"
        anchors.fill: parent
        visible: !page.controller.wide
        model: page.controller.wide ? null : page.controller.nodes
        boundsBehavior: Flickable.StopAtBounds
        keyNavigationEnabled: false
        Accessible.role: Accessible.List
        Accessible.name: NewsApp.texts.text("eventTimeline")
        header: Item {
            width: column.width
            height: columnHeader.height

            TimelineHeader {
                id: columnHeader
                x: (column.width - width) / 2
                width: page.controller.columnWidth
                controller: page.controller
            }
        }
        footer: Item {
            width: column.width
            height: page.controller.nodes.count > 0 ? 24 : 96

            Text {
                objectName: "timelineNoNodes"
                anchors.centerIn: parent
                width: Math.min(parent.width, page.controller.columnWidth) - 40
                visible: page.controller.nodes.count === 0
                text: NewsApp.texts.text("eventNoMoments")
                color: page.colors.muted
                font.pixelSize: 15
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
            }
        }
        delegate: Item {
            id: cardItem

            required property eventNodeCard card
            required property int index

            width: column.width
            height: nodeCard.height + 8

            TimelineNodeCard {
                id: nodeCard
                objectName: "timelineCard"
                x: (column.width - width) / 2 + 20
                y: 8
                width: page.controller.columnWidth - 40
                node: cardItem.card
                nodeIndex: cardItem.index
                controller: page.controller
                listItem: true
            }
        }
        ScrollBar.vertical: ScrollBar {}
    }
}
