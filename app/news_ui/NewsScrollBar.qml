import QtQuick
import QtQuick.Templates as T
import Halcyra

// The scroll bar of the news lists: a thin rounded handle that shows while the list moves or the
// pointer is on it, and fades out half a second after. It can be dragged.
T.ScrollBar {
    id: bar

    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    padding: 2
    minimumSize: orientation === Qt.Horizontal ? height / width : width / height

    contentItem: Rectangle {
        implicitWidth: 6
        implicitHeight: 6
        radius: 3
        color: bar.pressed ? NewsApp.theme.onSurfaceVariant : NewsApp.theme.outline
        opacity: bar.active && bar.size < 1 ? 0.75 : 0

        Behavior on opacity {
            enabled: !(bar.active && bar.size < 1)
            SequentialAnimation {
                PauseAnimation {
                    duration: 450
                }
                NumberAnimation {
                    duration: 200
                }
            }
        }
    }
}
