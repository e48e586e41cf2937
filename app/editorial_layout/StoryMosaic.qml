pragma ComponentBehavior: Bound
import QtQuick
import Halcyra

// Three stories: the first as a large feature, the other two as compact tiles in a column. Side by
// side in the ratio 6 : 4 when the width it is given allows (EditorialLayout.storyMosaicSideBySide),
// otherwise the feature above the column. 20 of space follow either way.
Item {
    id: mosaic

    property var stories: []
    readonly property bool sideBySide: EditorialLayout.storyMosaicSideBySide(width)

    signal activated(int index)

    implicitHeight: (sideBySide ? Math.max(feature.implicitHeight, column.implicitHeight)
                                : feature.implicitHeight + 12 + column.implicitHeight) + 20

    MiniFeature {
        id: feature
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
            model: mosaic.stories.slice(1, 3)

            ArticleTile {
                required property var modelData
                required property int index
                width: column.width
                story: modelData
                compact: true
                onActivated: mosaic.activated(index + 1)
            }
        }
    }
}
