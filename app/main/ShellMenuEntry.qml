import QtQuick
import QtQuick.Controls.Basic
import Halcyra

// An entry of the filter menu: 48 high, 16 in from either side, a 16 icon, 12 of space and the label.
MenuItem {
    id: entry

    property string label
    property string iconName

    implicitHeight: 48
    horizontalPadding: 16
    text: label
    Accessible.name: label

    contentItem: Row {
        spacing: 12

        NewsIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: entry.iconName
            size: 16
        }
        PlainText {
            anchors.verticalCenter: parent.verticalCenter
            text: entry.label
            color: NewsApp.theme.onSurface
            font.pixelSize: 14
            Accessible.ignored: true
        }
    }
}
