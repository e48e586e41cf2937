import QtQuick
import Halcyra

// Two stories as features: side by side in two equal columns when the width it is given allows
// (EditorialLayout.storyPairSideBySide), with 20 of space below; otherwise one above the other.
Item {
    id: pair

    property var stories: []
    readonly property bool sideBySide: EditorialLayout.storyPairSideBySide(width)

    signal activated(int index)

    implicitHeight: sideBySide ? Math.max(first.implicitHeight, second.implicitHeight) + 20
                               : first.implicitHeight + 16 + second.implicitHeight

    MiniFeature {
        id: first
        objectName: "pairFirst"
        width: pair.sideBySide ? (pair.width - 16) / 2 : pair.width
        story: pair.stories[0]
        onActivated: pair.activated(0)
    }
    MiniFeature {
        id: second
        objectName: "pairSecond"
        x: pair.sideBySide ? first.width + 16 : 0
        y: pair.sideBySide ? 0 : first.implicitHeight + 16
        width: first.width
        story: pair.stories[1]
        onActivated: pair.activated(1)
    }
}
