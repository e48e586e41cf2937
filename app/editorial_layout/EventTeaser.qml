import QtQuick
import Halcyra

// The teaser of a news event in the Today feed: a tinted box with the "Event timeline" heading (and
// "Event ongoing" at the far end while it is), the event's title and its report and key-moment
// counts. 16 of space above the box and 32 below it. The whole box is one button, and only the box:
// the space around it takes no clicks or hover.
NewsButton {
    id: teaser

    property eventCard event
    readonly property NewsPalette colors: NewsApp.theme.palette
    readonly property real ongoingWidth: ongoingMetrics.advanceWidth
    readonly property string counts: NewsApp.texts.eventReportsCount(event.reportCount, event.nodeCount)

    signal activated

    hoverEnabled: true
    containmentMask: background
    topInset: 16
    bottomInset: 32
    leftPadding: 20
    rightPadding: 20
    topPadding: topInset + 20
    bottomPadding: bottomInset + 20
    text: event.title
    Accessible.role: Accessible.Button
    Accessible.name: event.title
    Accessible.description: event.description(NewsApp.texts.text("eventTimeline"),
                                              NewsApp.texts.text("eventOngoing"), counts)
    Accessible.ignored: !visible

    onClicked: activated()
    Keys.onReturnPressed: activated()
    Keys.onEnterPressed: activated()

    TextMetrics {
        id: ongoingMetrics
        text: NewsApp.texts.text("eventOngoing")
        font.pixelSize: 11
    }

    background: FocusFrame {
        objectName: "eventTeaserBox"
        ring: teaser.visualFocus
        color: teaser.colors.selected
    }

    contentItem: Column {
        Row {
            width: parent.width
            spacing: 8

            NewsIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: "timeline"
                size: 16
                color: teaser.colors.accent
            }
            PlainText {
                objectName: "eventTeaserHeading"
                anchors.verticalCenter: parent.verticalCenter
                width: teaser.event.headingWidth(parent.width, teaser.ongoingWidth)
                text: NewsApp.texts.text("eventTimeline")
                color: teaser.colors.accent
                elide: Text.ElideRight
                font.pixelSize: 12
                font.weight: Font.Bold
                Accessible.ignored: true
            }
            PlainText {
                objectName: "eventTeaserOngoing"
                anchors.verticalCenter: parent.verticalCenter
                visible: teaser.event.ongoing
                text: NewsApp.texts.text("eventOngoing")
                color: teaser.colors.muted
                font.pixelSize: 11
                Accessible.ignored: true
            }
        }
        Item {
            width: 1
            height: 12
        }
        PlainText {
            objectName: "eventTeaserTitle"
            width: parent.width
            text: teaser.event.title
            color: NewsApp.theme.onSurface
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            lineHeightMode: Text.FixedHeight
            lineHeight: Math.round(font.pixelSize * 1.22)
            font.pixelSize: 19
            font.weight: Font.Bold
            Accessible.ignored: true
        }
        Item {
            width: 1
            height: 8
        }
        PlainText {
            objectName: "eventTeaserCounts"
            width: parent.width
            text: teaser.counts
            color: teaser.colors.muted
            wrapMode: Text.Wrap
            font.pixelSize: 12
            Accessible.ignored: true
        }
    }
}
