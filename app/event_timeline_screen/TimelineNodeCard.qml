pragma ComponentBehavior: Bound

import QtQuick
import Halcyra

// The card of one timeline node: on the left the rail (a marker above a line 190 high), on the right
// the time, the phase label, the headline, the classification label and one row per source. Screen
// readers hear its date, classification, phase and headline, in that order.
Item {
    id: card

    property eventNodeCard node
    // The node's place in the nodes shown, for the source actions.
    property int nodeIndex
    property EventTimelineScreenController controller
    // A list item (the single column) or the detail pane's card.
    property bool listItem: false
    readonly property NewsPalette colors: NewsApp.theme.palette
    readonly property string dateLine: NewsApp.texts.text("published") + " · " + node.time

    implicitHeight: Math.max(rail.height, content.height) + 16
    Accessible.role: listItem ? Accessible.ListItem : Accessible.Grouping
    Accessible.name: node.spokenName(dateLine, NewsApp.texts.text(node.classificationKey), NewsApp.texts.text(node.phaseKey))

    Item {
        id: rail
        width: 24
        height: 202

        Rectangle {
            id: marker
            x: 6
            y: 4
            width: 12
            height: 12
            radius: 6
            color: card.colors.accent
        }
        Rectangle {
            x: 11.5
            y: marker.y + marker.height
            width: 1
            height: 190
            color: card.colors.hairline
        }
    }

    Column {
        id: content
        x: rail.width + 12
        width: card.width - x
        spacing: 6

        PlainText {
            objectName: "nodeTime"
            width: content.width
            text: card.dateLine
            color: card.colors.muted
            font.pixelSize: 12
            wrapMode: Text.Wrap
            Accessible.ignored: true
        }
        PlainText {
            objectName: "nodePhase"
            width: content.width
            text: NewsApp.texts.text(card.node.phaseKey)
            color: card.colors.accent
            font.pixelSize: 13
            font.weight: Font.Bold
            wrapMode: Text.Wrap
            Accessible.ignored: true
        }
        PlainText {
            objectName: "nodeHeadline"
            width: content.width
            text: card.node.headline
            color: NewsApp.theme.onSurface
            font.pixelSize: 20
            font.weight: Font.Bold
            lineHeight: 1.15
            wrapMode: Text.Wrap
            Accessible.ignored: true
        }
        PlainText {
            objectName: "nodeClassification"
            width: content.width
            text: NewsApp.texts.text(card.node.classificationKey)
            color: card.colors.muted
            font.pixelSize: 13
            wrapMode: Text.Wrap
            Accessible.ignored: true
        }
        Item {
            width: 1
            height: 4
        }
        Repeater {
            model: card.node.sources

            delegate: TimelineSourceRow {
                required property storyCard modelData
                required property int index

                width: content.width
                source: modelData
                onOpened: card.controller.openSource(card.nodeIndex, index)
                onOriginalOpened: card.controller.openOriginal(card.nodeIndex, index)
            }
        }
    }
}
