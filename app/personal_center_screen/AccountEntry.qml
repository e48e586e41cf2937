import QtQuick
import Halcyra

// One entry of the personal center's list: an icon, a title and an optional subtitle; a chevron
// when it leads somewhere. An entry without an action cannot be pressed; a `dimmed` one is shown
// as not available yet.
ListItemButton {
    id: entry

    property string title
    property string subtitle
    property string iconName
    property bool dimmed: false
    readonly property bool actionable: enabled

    implicitHeight: Math.max(texts.implicitHeight, 24) + 28
    Accessible.name: title
    Accessible.description: subtitle
    Accessible.ignored: !visible

    NewsIcon {
        id: icon
        anchors.left: parent.left
        anchors.leftMargin: 28
        anchors.verticalCenter: parent.verticalCenter
        name: entry.iconName
        size: 22
        color: entry.colors.muted
    }
    Column {
        id: texts
        anchors.left: icon.right
        anchors.leftMargin: 16
        anchors.right: chevron.left
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 3

        PlainText {
            width: parent.width
            text: entry.title
            color: entry.dimmed ? entry.colors.muted : NewsApp.theme.onSurface
            font.pixelSize: 15
            font.weight: Font.Medium
            wrapMode: Text.Wrap
            Accessible.ignored: true
        }
        PlainText {
            width: parent.width
            visible: entry.subtitle.length > 0
            text: entry.subtitle
            color: entry.colors.muted
            font.pixelSize: 13
            lineHeight: 1.15
            wrapMode: Text.Wrap
            Accessible.ignored: true
        }
    }
    NewsIcon {
        id: chevron
        anchors.right: parent.right
        anchors.rightMargin: 24
        anchors.verticalCenter: parent.verticalCenter
        visible: entry.actionable
        name: "chevron_right"
        size: 20
        color: entry.colors.muted
    }
}
