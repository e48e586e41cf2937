import QtQuick
import Halcyra

// The scroll bar of a news list (`view`): a thin rounded thumb in the theme's scroll-bar colour along
// the list's trailing edge that shows where the view is and how much of the list it shows. It is not
// there for good: it shows while the list moves or the pointer is on it and fades out half a second
// after. Dragging the thumb scrolls the list; pressing beside it moves the thumb there. A scroll bar
// for screen readers, its value the position.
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
    Accessible.ignored: !visible

    function scrollTo(thumbTop: real): void {
        const target = Math.max(0, Math.min(1 - size, (thumbTop - 2) / track));
        view.contentY = target * extent - view.topMargin + view.originY;
    }

    Rectangle {
        id: thumb
        x: (bar.width - width) / 2
        width: NewsApp.theme.scrollBarThickness
        height: Math.max(24, bar.size * bar.track)
        y: 2 + Math.max(0, Math.min(bar.track - height, bar.position * bar.track))
        radius: Math.min(NewsApp.theme.scrollBarRadius, width / 2)
        color: NewsApp.theme.scrollThumb
        opacity: bar.active ? 1 : 0

        Behavior on opacity {
            enabled: !bar.active
            SequentialAnimation {
                PauseAnimation {
                    duration: 450
                }
                NumberAnimation {
                    target: thumb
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
            const onThumb = mouse.y >= thumb.y && mouse.y <= thumb.y + thumb.height;
            grab = onThumb ? mouse.y - thumb.y : thumb.height / 2;
            if (!onThumb)
                bar.scrollTo(mouse.y - grab);
        }
        onPositionChanged: mouse => {
            if (pressed)
                bar.scrollTo(mouse.y - grab);
        }
    }
}
