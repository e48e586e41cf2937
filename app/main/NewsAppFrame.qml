import QtQuick
import Halcyra

// The application frame: the theme's background and colours, and the home: the loading screen until a
// region is ready, then the shell. The shell is built anew whenever its identity (content language
// and region) changes, and only then. The navigation stack (NavigationStack.qml) is made on the first
// push, with the home as its first screen; until then nothing but the home is loaded, so that the
// program starts sooner.
Item {
    id: frame

    readonly property NewsTheme theme: NewsApp.theme
    // The navigation stack, once made.
    property var navigation: null

    objectName: "newsAppFrame"

    function stack(): var {
        if (!frame.navigation)
            frame.navigation = Qt.createComponent(Qt.resolvedUrl("NavigationStack.qml")).createObject(frame, {
                "initialItem": home
            });
        return frame.navigation;
    }

    Rectangle {
        objectName: "frameBackground"
        anchors.fill: parent
        color: frame.theme.surface
    }

    Item {
        id: home
        objectName: "home"
        width: parent?.width ?? 0
        height: parent?.height ?? 0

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

    // The stack mirrors the navigator's: page i of the navigator is item i + 1 here (0 is the home).
    Connections {
        target: NewsApp.navigator

        function onPushed(page: string, controller: QtObject): void {
            // Read before the stack is made: the home moves into it.
            const focused = frame.Window.activeFocusItem;
            const shown = frame.stack().open(Qt.resolvedUrl(page + ".qml"), controller, focused);
            NewsApp.navigator.adopt(controller, shown);
        }

        function onTruncated(depth: int): void {
            if (frame.navigation)
                frame.navigation.truncate(depth);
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

    // The colours of the controls: set on the window, from which the controls and the popups (menus,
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
