pragma ComponentBehavior: Bound
import QtQuick
import Halcyra

// The lead block: the first story as the headline card and up to three more as tiles, side by side
// in the ratio 6 : 4 or the card above the tiles. What it shows at its width, and in the narrow
// column beside the reader, is EditorialLayout.leadStories (a tileBlock); this file only draws it.
Item {
    id: lead

    property var stories: []
    property bool narrow: false
    readonly property tileBlock block: EditorialLayout.leadStories(width, narrow, stories.length)
    readonly property bool sideBySide: block.sideBySide
    // Whole numbers change only when the tiles do, so that a new width does not make them anew.
    readonly property int firstTile: block.firstTile
    readonly property int endTile: block.endTile

    signal activated(int index)

    implicitHeight: {
        if (!block.card)
            return tiles.implicitHeight;
        return sideBySide ? Math.max(card.implicitHeight, tiles.implicitHeight)
                          : card.implicitHeight + 12 + tiles.implicitHeight;
    }

    HeadlineCard {
        id: card
        objectName: "leadCard"
        visible: lead.block.card
        width: lead.sideBySide ? (lead.width - 16) * 0.6 : lead.width
        story: lead.stories.length > 0 ? lead.stories[0] : card.story
        onActivated: lead.activated(0)
    }
    Column {
        id: tiles
        x: lead.sideBySide ? card.width + 16 : 0
        y: lead.block.card && !lead.sideBySide ? card.implicitHeight + 12 : 0
        width: lead.sideBySide ? lead.width - 16 - card.width : lead.width

        Repeater {
            model: lead.stories.slice(lead.firstTile, lead.endTile)

            ArticleTile {
                required property var modelData
                required property int index
                objectName: "leadTile"
                width: tiles.width
                story: modelData
                compact: lead.block.compactTiles
                onActivated: lead.activated(lead.firstTile + index)
            }
        }
    }
}
