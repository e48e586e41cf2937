import QtQuick
import QtQuick.Controls
import Halcyra

// The application frame: the theme's background and colours, and the navigation stack whose first
// screen is the home: the loading screen until a region is ready, then the shell. The shell is built
// anew whenever its identity (content language and region) changes, and only then.
Control {
    id: frame
    objectName: "newsAppFrame"

    readonly property NewsTheme theme: NewsApp.theme

    padding: 0
    palette.window: theme.surface
    palette.windowText: theme.onSurface
    palette.base: theme.card
    palette.alternateBase: theme.surfaceContainer
    palette.text: theme.onSurface
    palette.button: theme.surfaceContainerHigh
    palette.buttonText: theme.onSurface
    palette.highlight: theme.primary
    palette.highlightedText: theme.onPrimary
    palette.placeholderText: theme.onSurfaceVariant
    palette.light: theme.surfaceContainerHigh
    palette.mid: theme.outlineVariant
    palette.dark: theme.primary
    palette.shadow: theme.outline

    background: Rectangle {
        color: frame.theme.surface
    }

    contentItem: StackView {
        objectName: "navigation"

        initialItem: Item {
            objectName: "home"

            LoadingScreen {
                objectName: "loadingScreen"
                anchors.fill: parent
                visible: !NewsApp.regionReady
            }

            Repeater {
                model: NewsApp.regionReady ? [NewsApp.shellIdentity] : []

                delegate: ShellPlaceholder {
                    required property string modelData
                    identity: modelData
                    anchors.fill: parent
                }
            }
        }
    }

    Connections {
        target: NewsApp

        function onPopToFirstScreen(): void {
            (frame.contentItem as StackView).pop(null);
        }
    }

    Component.onCompleted: NewsApp.show(frame)
}
