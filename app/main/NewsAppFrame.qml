import QtQuick
import QtQuick.Templates as T
import Halcyra

// The application frame: the theme's background and colours, and the navigation stack whose first
// screen is the home: the loading screen until a region is ready, then the shell. The shell is built
// anew whenever its identity (content language and region) changes, and only then. Built on the
// control templates alone, so that the first screen reads no control style while the program starts.
T.Control {
    id: frame
    objectName: "newsAppFrame"

    readonly property NewsTheme theme: NewsApp.theme
    // A screen slides in from the trailing edge and slides back out there; the screen it covers moves
    // out of the way on the other side.
    readonly property real slide: mirrored ? -width : width

    padding: 0

    background: Rectangle {
        color: frame.theme.surface
    }

    contentItem: T.StackView {
        objectName: "navigation"

        pushEnter: Transition {
            XAnimator {
                from: frame.slide
                to: 0
                duration: 400
                easing.type: Easing.OutCubic
            }
        }
        pushExit: Transition {
            XAnimator {
                from: 0
                to: -frame.slide
                duration: 400
                easing.type: Easing.OutCubic
            }
        }
        popEnter: Transition {
            XAnimator {
                from: -frame.slide
                to: 0
                duration: 400
                easing.type: Easing.OutCubic
            }
        }
        popExit: Transition {
            XAnimator {
                from: 0
                to: frame.slide
                duration: 400
                easing.type: Easing.OutCubic
            }
        }

        initialItem: Item {
            objectName: "home"

            LoadingScreen {
                objectName: "loadingScreen"
                anchors.fill: parent
                visible: !NewsApp.regionReady
            }

            Repeater {
                model: NewsApp.shell ? [NewsApp.shell] : []

                delegate: NewsShell {
                    required property NewsShellController modelData
                    controller: modelData
                    anchors.fill: parent
                }
            }
        }
    }

    // The stack mirrors the navigator's: page i of the navigator is item i + 1 here (0 is the home).
    Connections {
        target: NewsApp.navigator

        function onPushed(page: string, controller: QtObject): void {
            const shown = (frame.contentItem as T.StackView).push(Qt.resolvedUrl(page + ".qml"), {
                "controller": controller
            });
            NewsApp.navigator.adopt(controller, shown);
        }

        function onTruncated(depth: int): void {
            const stack = frame.contentItem as T.StackView;
            // Back to the first screen (an account change) happens at once, without a transition.
            if (stack.depth > depth + 1)
                stack.pop(stack.get(depth, T.StackView.DontLoad), depth === 0 ? T.StackView.Immediate : T.StackView.PopTransition);
        }

        function onMessageShown(text: string): void {
            message.show(text);
        }
    }

    TransientMessage {
        id: message
        objectName: "transientMessage"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 24
        width: Math.min(implicitWidth, parent.width - 32)
    }

    // The colours of the controls: set on the window, from which this frame and the popups (menus,
    // dialogs and tool tips, drawn over the window outside this frame) take them.
    function applyPalette(): void {
        const palette = frame.Window.window ? frame.Window.window.palette : null;
        if (!palette)
            return;
        palette.window = theme.surface;
        palette.windowText = theme.onSurface;
        palette.base = theme.card;
        palette.alternateBase = theme.surfaceContainer;
        palette.text = theme.onSurface;
        palette.button = theme.surfaceContainerHigh;
        palette.buttonText = theme.onSurface;
        palette.highlight = theme.primary;
        palette.highlightedText = theme.onPrimary;
        palette.placeholderText = theme.onSurfaceVariant;
        palette.light = theme.surfaceContainerHigh;
        palette.midlight = theme.outlineVariant;
        palette.mid = theme.outlineVariant;
        palette.dark = theme.outlineVariant;
        palette.toolTipBase = theme.inverseSurface;
        palette.toolTipText = theme.inverseOnSurface;
        palette.shadow = theme.outline;
    }
    Connections {
        target: frame.theme
        function onColorsChanged(): void {
            frame.applyPalette();
        }
    }
    Window.onWindowChanged: applyPalette()

    Component.onCompleted: {
        applyPalette();
        NewsApp.show(frame);
    }
}
