import QtQuick
import QtQuick.Controls.Basic
import Halcyra

// One segment of the timeline's two-way selector: its label in a rounded box, filled while it is the
// current choice. Screen readers hear a radio button and whether it is chosen. Tapping it, or Enter
// or Space on it, emits activated(); the choice shown always follows `selected`.
RadioButton {
    id: segment

    property string label
    property bool selected: false
    readonly property NewsPalette colors: NewsApp.theme.palette

    signal activated

    hoverEnabled: true
    autoExclusive: false
    checked: selected
    text: label
    leftPadding: 14
    rightPadding: 14
    topPadding: 8
    bottomPadding: 8
    spacing: 0
    indicator: null
    Accessible.name: label

    onClicked: {
        activated();
        checked = Qt.binding(() => segment.selected);
    }
    Keys.onReturnPressed: activated()
    Keys.onEnterPressed: activated()

    background: FocusFrame {
        ring: segment.visualFocus
        color: segment.selected ? segment.colors.selected : segment.hovered ? segment.colors.hover : "transparent"
        border.width: segment.visualFocus ? 2 : 1
        border.color: segment.visualFocus ? segment.colors.accent : segment.selected ? segment.colors.accent : segment.colors.hairline

        Behavior on color {
            ColorAnimation {
                duration: 150
            }
        }
    }

    contentItem: PlainText {
        text: segment.label
        color: segment.selected ? NewsApp.theme.onSurface : segment.colors.muted
        font.pixelSize: 14
        font.weight: segment.selected ? Font.DemiBold : Font.Medium
        verticalAlignment: Text.AlignVCenter
        Accessible.ignored: true
    }
}
