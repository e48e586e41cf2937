pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Halcyra

// Holds the place of the main shell until the shell exists: the application's name over the Today
// feed, built for one shell identity. The feed is built anew when its own identity (the UI language
// and the personalization switch) changes.
Page {
    id: placeholder

    required property string identity

    objectName: "shell"
    background: Rectangle {
        color: NewsApp.theme.palette.content
    }

    header: Label {
        objectName: "appNameLabel"
        leftPadding: 20
        rightPadding: 20
        topPadding: 14
        bottomPadding: 6
        text: NewsApp.texts.text("appName")
        color: NewsApp.theme.onSurface
        elide: Text.ElideRight
        font.pixelSize: 21
        font.weight: Font.ExtraBold
        font.letterSpacing: 0.4
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }

    Repeater {
        model: [NewsApp.localeCode + "/today/" + NewsApp.personalized]

        delegate: Item {
            id: host

            required property string modelData

            width: Math.min(placeholder.availableWidth, 1120)
            height: placeholder.availableHeight
            x: (placeholder.availableWidth - width) / 2

            FeedView {
                anchors.fill: parent
                controller: NewsApp.createFeed("top", false, host)
            }
        }
    }
}
