import QtQuick
import QtQuick.Controls
import Halcyra

// A row of the wide timeline's list: the node's headline (at most three lines) above its time, drawn
// selected while its card is the one shown beside the list. Screen readers hear its date,
// classification, phase and headline, and whether it is selected. Tapping it, or Enter or Space on
// it, emits activated().
AbstractButton {
    id: row

    property eventNodeCard node
    property bool selected: false
    readonly property NewsPalette colors: NewsApp.theme.palette

    signal activated

    hoverEnabled: true
    text: node.headline
    leftInset: 12
    rightInset: 12
    leftPadding: 24
    rightPadding: 24
    topPadding: 12
    bottomPadding: 12
    Accessible.role: Accessible.ListItem
    Accessible.name: node.spokenName(NewsApp.texts.text("published") + " · " + node.listTime, NewsApp.texts.text(node.classificationKey), NewsApp.texts.text(node.phaseKey))
    Accessible.selectable: true
    Accessible.selected: selected

    onClicked: activated()
    Keys.onReturnPressed: activated()
    Keys.onEnterPressed: activated()

    background: FocusFrame {
        control: row
        color: row.selected ? row.colors.selected : row.hovered ? row.colors.hover : "transparent"

        Behavior on color {
            ColorAnimation {
                duration: 150
            }
        }
    }

    contentItem: Column {
        spacing: 6

        Text {
            objectName: "rowHeadline"
            width: row.availableWidth
            text: row.node.headline
            color: NewsApp.theme.onSurface
            font.pixelSize: 16
            font.weight: row.selected ? Font.Bold : Font.DemiBold
            maximumLineCount: 3
            elide: Text.ElideRight
            wrapMode: Text.Wrap
            Accessible.ignored: true
        }
        Text {
            objectName: "rowTime"
            width: row.availableWidth
            text: NewsApp.texts.text("published") + " · " + row.node.listTime
            color: row.colors.muted
            font.pixelSize: 12
            elide: Text.ElideRight
            Accessible.ignored: true
        }
    }
}
