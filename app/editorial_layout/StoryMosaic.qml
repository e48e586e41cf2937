pragma ComponentBehavior: Bound
import QtQuick
import Halcyra

// Three stories: the first as a large feature, the other two as compact tiles in a column, side by
// side in the ratio 6 : 4 or the feature above the column; 20 of space follow either way. What it
// shows at its width is EditorialLayout.storyMosaic (a tileBlock); this file only draws it.
Item {
    id: mosaic

    property var stories: []
    readonly property tileBlock block: EditorialLayout.storyMosaic(width, stories.length)
    readonly property bool sideBySide: block.sideBySide
    // Whole numbers change only when the tiles do, so that a new width does not make them anew.
    readonly property int firstTile: block.firstTile
    readonly property int endTile: block.endTile

    signal activated(int index)

    implicitHeight: (sideBySide ? Math.max(feature.implicitHeight, column.implicitHeight)
                                : feature.implicitHeight + 12 + column.implicitHeight) + 20

    MiniFeature {
        id: feature
        objectName: "mosaicFeature"
        visible: mosaic.block.card
        width: mosaic.sideBySide ? (mosaic.width - 16) * 0.6 : mosaic.width
        story: mosaic.stories[0]
        large: true
        onActivated: mosaic.activated(0)
    }
    Column {
        id: column
        x: mosaic.sideBySide ? feature.width + 16 : 0
        y: mosaic.sideBySide ? 0 : feature.implicitHeight + 12
        width: mosaic.sideBySide ? mosaic.width - 16 - feature.width : mosaic.width

        Repeater {
            model: mosaic.stories.slice(mosaic.firstTile, mosaic.endTile)

            ArticleTile {
                required property var modelData
                required property int index
                objectName: "mosaicTile"
                width: column.width
                story: modelData
                compact: mosaic.block.compactTiles
                onActivated: mosaic.activated(mosaic.firstTile + index)
            }
        }
    }
}
