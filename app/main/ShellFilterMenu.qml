pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Halcyra

// The app bar's filter menu: the eleven categories and, in compact windows, the settings and the
// personal center after a divider.
Menu {
    id: filter

    required property NewsShellController controller
    property bool compact: false

    objectName: "filterMenu"

    PopupPalette {
        popup: filter
    }

    Repeater {
        model: filter.controller.categories

        delegate: ShellMenuEntry {
            required property string modelData
            objectName: "filter_" + modelData
            label: NewsApp.texts.text(NewsKit.categoryLabel(modelData))
            iconName: NewsKit.newsIcon(modelData)
            onTriggered: filter.controller.chooseFilter(modelData)
        }
    }
    MenuSeparator {
        visible: filter.compact
        height: visible ? implicitHeight : 0
    }
    // In compact windows the app bar has no room for these two.
    Repeater {
        model: filter.compact ? ["settings", "personal"] : []

        delegate: ShellMenuEntry {
            required property string modelData
            objectName: "filter_" + modelData
            label: modelData === "settings" ? NewsApp.texts.text("settings") : NewsApp.texts.copy("title")
            iconName: modelData === "settings" ? "settings" : "person"
            onTriggered: filter.controller.chooseFilter(modelData)
        }
    }
}
