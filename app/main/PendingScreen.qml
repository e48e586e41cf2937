import QtQuick
import QtQuick.Controls.Basic
import Halcyra

// A pushed page for a screen that is not drawn yet: a back button and the screen's name (its
// controller's object name).
Page {
    id: page

    property QtObject controller

    objectName: "pendingScreen"
    background: Rectangle {
        color: NewsApp.theme.surface
    }

    header: ToolBar {
        background: null

        ToolButton {
            objectName: "backButton"
            text: "\u2190"
            Accessible.name: NewsApp.texts.text("back")
            onClicked: NewsApp.navigator.close(page.controller)
        }
    }

    Label {
        textFormat: Text.PlainText
        anchors.centerIn: parent
        text: page.controller ? page.controller.objectName : ""
        color: NewsApp.theme.onSurface
        font.pixelSize: 20
    }
}
