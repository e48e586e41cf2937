import QtQuick
import Halcyra

// What a feed shows when it has nothing: the empty form ("No recent news…") or, with `empty` false,
// the error form with a hint to check the connection. Both offer a Reload button, which emits retry().
Item {
    id: state

    property bool empty: true
    readonly property NewsPalette colors: NewsApp.theme.palette
    readonly property string headline: NewsApp.texts.text(empty ? "emptyNews" : "dataError")

    signal retry

    implicitWidth: 480 + 64
    implicitHeight: column.implicitHeight + 64

    Column {
        id: column
        anchors.centerIn: parent
        width: Math.max(0, Math.min(480, state.width - 64))
        Accessible.role: state.empty ? Accessible.StaticText : Accessible.AlertMessage
        Accessible.name: state.empty ? state.headline : state.headline + ". " + NewsApp.texts.text("checkNetwork")

        NewsIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: state.empty ? "article" : "wifi_off"
            size: 30
            color: state.colors.muted
        }
        Item {
            width: 1
            height: 16
        }
        PlainText {
            objectName: "emptyStateHeadline"
            width: parent.width
            text: state.headline
            color: NewsApp.theme.onSurface
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: 21
            font.weight: Font.Bold
            Accessible.ignored: true
        }
        Item {
            width: 1
            height: 8
            visible: !state.empty
        }
        PlainText {
            objectName: "emptyStateHint"
            width: parent.width
            visible: !state.empty
            text: NewsApp.texts.text("checkNetwork")
            color: state.colors.muted
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: 14
            Accessible.ignored: true
        }
        Item {
            width: 1
            height: 24
        }
        NewsButton {
            id: retryButton
            objectName: "retryButton"
            anchors.horizontalCenter: parent.horizontalCenter
            hoverEnabled: true
            text: NewsApp.texts.text("retry")
            leftPadding: 16
            rightPadding: 16
            topPadding: 10
            bottomPadding: 10
            Accessible.role: Accessible.Button
            Accessible.name: text

            onClicked: state.retry()
            Keys.onReturnPressed: state.retry()
            Keys.onEnterPressed: state.retry()

            background: FocusFrame {
                ring: retryButton.visualFocus
                color: state.colors.hover
                border.width: retryButton.visualFocus ? 2 : 1
                border.color: retryButton.visualFocus ? state.colors.accent : state.colors.hairline
            }
            contentItem: Row {
                spacing: 8

                NewsIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "refresh"
                    size: 16
                    color: NewsApp.theme.onSurface
                }
                PlainText {
                    anchors.verticalCenter: parent.verticalCenter
                    text: retryButton.text
                    color: NewsApp.theme.onSurface
                    font.pixelSize: 14
                    font.weight: Font.Medium
                    Accessible.ignored: true
                }
            }
        }
    }
}
