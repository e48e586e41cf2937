import QtQuick
import Halcyra

// A row of a list that acts as a button: screen readers hear a list item with `Accessible.name`
// (and, where `selectable`, whether it is selected), pressing it runs activated(). Tab reaches it,
// Enter, Return and Space press it, and a ring shows while it has keyboard focus. The content goes
// inside, laid out by the user; `hovered` tells whether the pointer is over it.
//
// A plain item rather than a control: Qt Quick's controls replace an explicit accessible role with
// their own once a screen reader connects, and these rows must stay list items.
Item {
    id: row

    property bool selectable: false
    property bool selected: false
    readonly property bool hovered: hover.hovered
    readonly property NewsPalette colors: NewsApp.theme.palette
    property color fill: selected ? colors.selected : hovered ? colors.hover : "transparent"
    property real inset: 12
    default property alias content: body.data

    signal activated

    activeFocusOnTab: true
    Accessible.role: Accessible.ListItem
    Accessible.focusable: true
    Accessible.focused: activeFocus
    Accessible.selectable: selectable
    Accessible.selected: selected
    Accessible.onPressAction: activated()

    Keys.onPressed: event => {
        if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) {
            event.accepted = true;
            row.activated();
        }
    }

    Rectangle {
        anchors.fill: parent
        anchors.leftMargin: row.inset
        anchors.rightMargin: row.inset
        radius: 12
        color: row.fill
        border.width: row.activeFocus ? 2 : 0
        border.color: row.colors.accent

        Behavior on color {
            ColorAnimation {
                duration: 150
            }
        }
    }
    Item {
        id: body
        anchors.fill: parent
    }
    HoverHandler {
        id: hover
        cursorShape: Qt.PointingHandCursor
    }
    TapHandler {
        onTapped: row.activated()
    }
}
