pragma ComponentBehavior: Bound
import QtQuick
import Halcyra

// The shell's app bar: the brand, the application's name over today's date, and the actions (search,
// the filter menu, and outside compact windows the personal center and the settings).
Rectangle {
    id: bar

    required property NewsShellController controller
    property bool compact: false
    readonly property NewsPalette colors: NewsApp.theme.palette
    readonly property int brandSize: compact ? 30 : 42
    // The filter menu is made the first time it opens: none of the first frame's work goes to it.
    property var filterMenu: null

    implicitHeight: compact ? 60 : 68
    color: NewsApp.theme.surface

    Row {
        id: title
        anchors.left: parent.left
        anchors.leftMargin: bar.compact ? 12 : 20
        anchors.right: actions.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: bar.compact ? 8 : 12

        Image {
            objectName: "brandImage"
            anchors.verticalCenter: parent.verticalCenter
            width: bar.brandSize
            height: bar.brandSize
            source: "qrc:/assets/branding/news-icon-source.png"
            sourceSize.width: bar.brandSize * Screen.devicePixelRatio
            sourceSize.height: bar.brandSize * Screen.devicePixelRatio
            asynchronous: true
            smooth: true
            Accessible.role: Accessible.Graphic
            Accessible.name: NewsApp.texts.text("appName")
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            width: title.width - bar.brandSize - title.spacing

            PlainText {
                objectName: "appNameLabel"
                width: parent.width
                text: NewsApp.texts.text("appName")
                color: NewsApp.theme.onSurface
                elide: Text.ElideRight
                maximumLineCount: 1
                font.pixelSize: bar.compact ? 16 : 21
                font.weight: Font.ExtraBold
                font.letterSpacing: 0.4
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            PlainText {
                objectName: "dateText"
                width: parent.width
                text: bar.controller.today
                color: NewsApp.theme.onSurfaceVariant
                elide: Text.ElideRight
                maximumLineCount: 1
                font.pixelSize: bar.compact ? 11 : 12
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
    }

    Row {
        id: actions
        anchors.right: parent.right
        anchors.rightMargin: bar.compact ? 0 : 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 0

        ToolbarIconButton {
            objectName: "searchButton"
            text: NewsApp.texts.text("search")
            iconName: "search"
            onActivated: bar.controller.selectTab(2) // Search
        }
        ToolbarIconButton {
            id: filterButton
            objectName: "filterButton"
            text: NewsApp.texts.text("filter")
            iconName: "filter_list"
            Accessible.role: Accessible.ButtonMenu
            onActivated: {
                if (!bar.filterMenu) {
                    // Made by address when first opened: the menu's types are not read while the
                    // program starts.
                    const maker = Qt.createComponent(Qt.resolvedUrl("ShellFilterMenu.qml"));
                    bar.filterMenu = maker.createObject(filterButton, {
                        "controller": bar.controller,
                        "compact": Qt.binding(() => bar.compact)
                    });
                }
                bar.filterMenu.popup(filterButton, 0, filterButton.height);
            }
        }
        ToolbarIconButton {
            objectName: "personalCenterButton"
            visible: !bar.compact
            text: NewsApp.texts.copy("title")
            iconName: "person"
            onActivated: bar.controller.openPersonalCenter()
        }
        ToolbarIconButton {
            objectName: "settingsButton"
            visible: !bar.compact
            text: NewsApp.texts.text("settings")
            iconName: "settings"
            onActivated: bar.controller.openSettings()
        }
    }
}
