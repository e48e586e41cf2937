import QtQuick
import Halcyra

// The scroll bar of a news list (`view`): a thin rounded handle along the list's trailing edge that
// shows where the view is and how much of the list it shows. It shows while the list moves or the
// pointer is on it and fades out half a second after. Dragging the handle scrolls the list; pressing
// beside it moves the handle there. A scroll bar for screen readers, its value the position.
Item {
    id: bar

    required property Flickable view
    // The whole scrollable length: the content and the list's margins.
    readonly property real extent: Math.max(1, view.contentHeight + view.topMargin + view.bottomMargin)
    readonly property real size: Math.min(1, view.height / extent)
    readonly property real position: (view.contentY - view.originY + view.topMargin) / extent
    readonly property bool active: view.moving || area.containsMouse || area.pressed
    readonly property real track: height - 4
    // For screen readers.
    readonly property real value: position
    readonly property real minimumValue: 0
    readonly property real maximumValue: 1 - size

    parent: view
    x: view.width - width
    width: 10
    height: view.height
    visible: size < 1
    Accessible.role: Accessible.ScrollBar

    function scrollTo(handleTop: real): void {
        const target = Math.max(0, Math.min(1 - size, (handleTop - 2) / track));
        view.contentY = target * extent - view.topMargin + view.originY;
    }

    Rectangle {
        id: handle
        x: 2
        width: 6
        height: Math.max(24, bar.size * bar.track)
        y: 2 + Math.max(0, Math.min(bar.track - height, bar.position * bar.track))
        radius: 3
        color: area.pressed ? NewsApp.theme.onSurfaceVariant : NewsApp.theme.outline
        opacity: bar.active ? 0.75 : 0

        Behavior on opacity {
            enabled: !bar.active
            SequentialAnimation {
                PauseAnimation {
                    duration: 450
                }
                NumberAnimation {
                    target: handle
                    property: "opacity"
                    duration: 200
                }
            }
        }
    }

    MouseArea {
        id: area

        property real grab: 0

        anchors.fill: parent
        hoverEnabled: true
        preventStealing: true
        onPressed: mouse => {
            const onHandle = mouse.y >= handle.y && mouse.y <= handle.y + handle.height;
            grab = onHandle ? mouse.y - handle.y : handle.height / 2;
            if (!onHandle)
                bar.scrollTo(mouse.y - grab);
        }
        onPositionChanged: mouse => {
            if (pressed)
                bar.scrollTo(mouse.y - grab);
        }
    }
}
