import QtQuick
import QtQuick.Controls.Basic
import Halcyra

// Shown when no readable version of the story could be made: the message, a button that loads the
// story again and one that opens the publisher's page.
Item {
    id: view

    required property ReaderScreenController controller
    readonly property NewsPalette colors: NewsApp.theme.palette

    component ActionButton: AbstractButton {
        id: button

        property string iconName
        readonly property NewsPalette colors: NewsApp.theme.palette

        hoverEnabled: true
        leftPadding: 16
        rightPadding: 16
        topPadding: 10
        bottomPadding: 10
        Accessible.role: Accessible.Button
        Accessible.name: text
        Accessible.ignored: !visible
        Keys.onReturnPressed: clicked()
        Keys.onEnterPressed: clicked()

        background: FocusFrame {
            ring: button.visualFocus
            color: button.hovered ? button.colors.hover : "transparent"
            border.width: button.visualFocus ? 2 : 1
            border.color: button.visualFocus ? button.colors.accent : button.colors.hairline
        }
        contentItem: Row {
            spacing: 8

            NewsIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: button.iconName
                size: 16
                color: NewsApp.theme.onSurface
            }
            PlainText {
                anchors.verticalCenter: parent.verticalCenter
                text: button.text
                color: NewsApp.theme.onSurface
                font.pixelSize: 14
                font.weight: Font.Medium
                Accessible.ignored: true
            }
        }
    }

    Column {
        anchors.centerIn: parent
        width: Math.max(0, Math.min(480, view.width - 48))
        spacing: 16

        NewsIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: "article"
            size: 32
            color: view.colors.muted
        }
        PlainText {
            objectName: "readerUnavailableText"
            width: parent.width
            text: NewsApp.texts.text("readerUnavailable")
            color: NewsApp.theme.onSurface
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: 16
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Flow {
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(parent.width, retry.implicitWidth + original.implicitWidth + spacing)
            spacing: 12

            ActionButton {
                id: retry
                objectName: "readerRetryButton"
                iconName: "refresh"
                text: NewsApp.texts.text("retry")
                onClicked: view.controller.retry()
            }
            ActionButton {
                id: original
                objectName: "readerOriginalButton"
                iconName: "open_in_new"
                text: NewsApp.texts.text("originalStory")
                onClicked: view.controller.openOriginal()
            }
        }
    }
}
