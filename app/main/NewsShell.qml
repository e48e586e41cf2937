pragma ComponentBehavior: Bound
import QtQuick
import Halcyra

// The main shell, drawn as its controller lays it out: the app bar, then the rail or the sidebar,
// the tab content and the reader beside it, or the reader alone; the bottom bar in compact windows.
Item {
    id: shell

    required property NewsShellController controller
    readonly property string identity: controller.identity
    readonly property shellLayout layout: controller.layout
    readonly property NewsPalette colors: NewsApp.theme.palette
    // Width left for the tab content and the reader after the rail or the sidebar.
    readonly property real mainWidth: width - (layout.rail ? 72 : 0) - (layout.sidebar ? 217 : 0)
    readonly property real contentWidth: layout.listWidth > 0 ? layout.listWidth : mainWidth

    objectName: "shell"

    onWidthChanged: controller.width = width
    Component.onCompleted: {
        controller.width = width;
        controller.built(shell);
    }

    // Whether `item` is part of the embedded reader.
    function inReader(item: Item): bool {
        for (let parent = item; parent; parent = parent.parent) {
            if (parent === readerHost)
                return true;
        }
        return false;
    }

    // Where the keyboard focus was when the embedded reader opened (the card of its story): it goes
    // back there when the reader closes.
    FocusOrigin {
        id: readerOrigin
    }
    Connections {
        target: shell.controller

        function onReaderChanged(): void {
            if (!shell.controller.reader)
                readerOrigin.restore();
        }
    }

    ShellAppBar {
        id: appBar
        objectName: "appBar"
        anchors.left: parent.left
        anchors.right: parent.right
        visible: shell.layout.appBar
        controller: shell.controller
        compact: shell.layout.compact
    }

    Item {
        id: body
        anchors.top: appBar.visible ? appBar.bottom : parent.top
        anchors.bottom: bottomBar.visible ? bottomBar.top : parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right

        Row {
            anchors.fill: parent
            visible: !shell.layout.readerAlone

            // The rail, the sidebar and the bottom bar exist only while the layout shows them, so
            // that a screen reader never finds a second, hidden set of destinations.
            Repeater {
                model: shell.layout.rail ? 1 : 0

                delegate: ShellNavigationRail {
                    objectName: "navigationRail"
                    width: 72
                    height: body.height
                    controller: shell.controller
                }
            }
            Repeater {
                model: shell.layout.sidebar ? 1 : 0

                delegate: ShellSidebar {
                    objectName: "sidebar"
                    width: 216
                    height: body.height
                    controller: shell.controller
                }
            }
            Rectangle {
                visible: shell.layout.sidebar
                width: 1
                height: parent.height
                color: shell.colors.hairline
            }
            Rectangle {
                objectName: "contentColumn"
                width: shell.contentWidth
                height: parent.height
                color: shell.layout.rail || shell.layout.sidebar ? shell.colors.content : "transparent"

                ShellTabContent {
                    objectName: "tabContent"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: shell.layout.contentMaxWidth > 0 ? Math.min(parent.width, shell.layout.contentMaxWidth) : parent.width
                    height: parent.height
                    controller: shell.controller
                }
            }
            Rectangle {
                visible: shell.layout.readerBeside
                width: 1
                height: parent.height
                color: shell.colors.hairline
            }
        }

        // The embedded reader: beside the list, or alone (centred and at most 1180 wide in focus).
        Item {
            id: readerHost
            objectName: "readerHost"
            visible: shell.layout.readerBeside || shell.layout.readerAlone
            x: shell.layout.readerAlone ? (body.width - width) / 2 : body.width - width
            width: shell.layout.focus ? Math.min(body.width, 1180)
                 : shell.layout.readerAlone ? body.width
                 : Math.max(0, shell.mainWidth - shell.contentWidth - 1)
            height: body.height

            Repeater {
                model: shell.controller.reader ? [shell.controller.reader] : []

                // Loaded by address: the reader's types are read when a story is first opened
                // here, not while the program starts.
                // A reader that replaces another one (the focus mode, another width) keeps the
                // place the first one was opened from.
                delegate: Loader {
                    required property ReaderScreenController modelData
                    anchors.fill: parent
                    onLoaded: (item as Item).forceActiveFocus()
                    Component.onCompleted: {
                        const focused = shell.Window.activeFocusItem;
                        if (!shell.inReader(focused))
                            readerOrigin.remember(focused);
                        setSource(Qt.resolvedUrl("ReaderScreen.qml"), {
                            "controller": modelData
                        });
                    }
                }
            }
        }
    }

    Item {
        id: bottomBar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        visible: shell.layout.bottomBar
        height: visible ? 72 : 0

        Repeater {
            model: bottomBar.visible ? 1 : 0

            delegate: ShellBottomBar {
                objectName: "bottomBar"
                width: bottomBar.width
                height: bottomBar.height
                controller: shell.controller
            }
        }
    }
}
