import QtQuick
import QtQuick.Templates as T
import Halcyra

// The navigation stack over the home screen, made on the first push with the home as its first
// screen (NewsAppFrame). A screen slides in from the trailing edge and slides back out there; the
// screen it covers moves out of the way on the other side.
T.StackView {
    id: stack

    readonly property real slide: mirrored ? -width : width
    // For each pushed screen, where the keyboard focus was when it was pushed: it goes back there
    // when the screen is closed.
    property var focusOrigins: []

    objectName: "navigation"
    anchors.fill: parent

    // Pushes the screen at `page` (a QML file's address) for `controller`; returns the screen made.
    // `focused` is the item that has the keyboard focus as it opens.
    function open(page: url, controller: QtObject, focused: Item): Item {
        const origin = focusOrigin.createObject(stack) as FocusOrigin;
        origin.remember(focused);
        focusOrigins.push(origin);
        return push(page, {
            "controller": controller
        });
    }

    // Back to screen `depth` (0: the home), and to the home at once, without a transition. The focus
    // goes back to where it was when the first screen removed was pushed.
    function truncate(depth: int): void {
        if (stack.depth > depth + 1)
            pop(get(depth, T.StackView.DontLoad), depth === 0 ? T.StackView.Immediate : T.StackView.PopTransition);
        const removed = focusOrigins.splice(depth);
        if (removed.length > 0)
            removed[0].restore();
        for (const origin of removed)
            origin.destroy();
    }

    Component {
        id: focusOrigin

        FocusOrigin {}
    }

    pushEnter: Transition {
        XAnimator {
            from: stack.slide
            to: 0
            duration: 400
            easing.type: Easing.OutCubic
        }
    }
    pushExit: Transition {
        XAnimator {
            from: 0
            to: -stack.slide
            duration: 400
            easing.type: Easing.OutCubic
        }
    }
    popEnter: Transition {
        XAnimator {
            from: -stack.slide
            to: 0
            duration: 400
            easing.type: Easing.OutCubic
        }
    }
    popExit: Transition {
        XAnimator {
            from: 0
            to: stack.slide
            duration: 400
            easing.type: Easing.OutCubic
        }
    }
}
