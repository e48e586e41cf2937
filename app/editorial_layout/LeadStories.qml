pragma ComponentBehavior: Bound
import QtQuick
import Halcyra

// The lead block: the first story as the headline card and up to three more as tiles. Card and
// tiles stand side by side (6 : 4, compact tiles) when the width it is given allows
// (EditorialLayout.leadStoriesSideBySide), else the card above the tiles (regular size). In the
// narrow column beside the reader every story is a regular tile. No stories: nothing.
Item {
    id: lead

    property var stories: []
    property bool narrow: false
    readonly property bool sideBySide: !narrow && EditorialLayout.leadStoriesSideBySide(width)
    readonly property var others: narrow ? stories : stories.slice(1)

    signal activated(int index)

    implicitHeight: {
        if (stories.length === 0)
            return 0;
        if (narrow)
            return tiles.implicitHeight;
        return sideBySide ? Math.max(card.implicitHeight, tiles.implicitHeight)
                          : card.implicitHeight + 12 + tiles.implicitHeight;
    }

    HeadlineCard {
        id: card
        visible: !lead.narrow && lead.stories.length > 0
        width: lead.sideBySide ? (lead.width - 16) * 0.6 : lead.width
        story: lead.stories.length > 0 ? lead.stories[0] : card.story
        onActivated: lead.activated(0)
    }
    Column {
        id: tiles
        x: lead.sideBySide ? card.width + 16 : 0
        y: lead.narrow || lead.sideBySide ? 0 : card.implicitHeight + 12
        width: lead.sideBySide ? lead.width - 16 - card.width : lead.width

        Repeater {
            model: lead.others

            ArticleTile {
                required property var modelData
                required property int index
                width: tiles.width
                story: modelData
                compact: lead.sideBySide
                onActivated: lead.activated(lead.narrow ? index : index + 1)
            }
        }
    }
}
