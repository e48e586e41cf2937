import QtQuick
import QtQuick.Controls
import Halcyra

// Holds the place of the main shell until the shell exists: an empty page with the application's
// name, built for one shell identity.
Page {
    required property string identity

    objectName: "shell"
    background: null

    Label {
        objectName: "appNameLabel"
        anchors.centerIn: parent
        text: NewsApp.texts.text("appName")
        color: NewsApp.theme.onSurface
        font.pixelSize: 28
        font.weight: Font.DemiBold
    }
}
