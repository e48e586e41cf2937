import QtQuick
import Halcyra

// A row of the wide timeline's list: the node's headline (at most three lines) above its time, drawn
// selected while its card is the one shown beside the list. Screen readers hear a list item with its
// date, classification, phase and headline, and whether it is selected. Tapping it, or Enter or Space
// on it, emits activated().
ListItemButton {
    id: row

    property eventNodeCard node

    implicitHeight: lines.implicitHeight + 24
    selectable: true
    Accessible.name: node.spokenName(NewsApp.texts.text("published") + " · " + node.listTime, NewsApp.texts.text(node.classificationKey), NewsApp.texts.text(node.phaseKey))

    Column {
        id: lines
        x: 24
        y: 12
        width: row.width - 48
        spacing: 6

        PlainText {
            objectName: "rowHeadline"
            width: lines.width
            text: row.node.headline
            color: NewsApp.theme.onSurface
            font.pixelSize: 16
            font.weight: row.selected ? Font.Bold : Font.DemiBold
            maximumLineCount: 3
            elide: Text.ElideRight
            wrapMode: Text.Wrap
            Accessible.ignored: true
        }
        PlainText {
            objectName: "rowTime"
            width: lines.width
            text: NewsApp.texts.text("published") + " · " + row.node.listTime
            color: row.colors.muted
            font.pixelSize: 12
            elide: Text.ElideRight
            Accessible.ignored: true
        }
    }
}
