import QtQuick
import Halcyra

// The head of an event timeline, top to bottom: "Event ongoing" (while it is), the title, its source
// and counts, what happened (the cited publisher's note, the overview and its source), then the
// selector between the key moments and the full timeline.
Column {
    id: header

    required property EventTimelineScreenController controller
    readonly property NewsPalette colors: NewsApp.theme.palette

    objectName: "timelineHeader"
    padding: 20
    topPadding: 24
    bottomPadding: 16
    spacing: 8

    PlainText {
        objectName: "timelineOngoing"
        visible: header.controller.ongoing
        width: header.width - 40
        text: NewsApp.texts.text("eventOngoing")
        color: header.colors.accent
        font.pixelSize: 12
        font.weight: Font.Bold
        wrapMode: Text.Wrap
    }
    PlainText {
        objectName: "timelineTitle"
        width: header.width - 40
        text: header.controller.title
        color: NewsApp.theme.onSurface
        font.pixelSize: header.controller.titleSize
        font.weight: Font.Bold
        lineHeight: 1.12
        wrapMode: Text.Wrap
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }
    PlainText {
        objectName: "timelineCounts"
        width: header.width - 40
        text: header.controller.countsLine(NewsApp.texts.eventReportsCount(header.controller.reportCount,
                                                                           header.controller.nodeCount))
        color: header.colors.muted
        font.pixelSize: 13
        wrapMode: Text.Wrap
    }
    Item {
        width: 1
        height: 12
    }
    PlainText {
        width: header.width - 40
        text: NewsApp.texts.text("eventWhatHappened")
        color: NewsApp.theme.onSurface
        font.pixelSize: 18
        font.weight: Font.Bold
        wrapMode: Text.Wrap
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }
    PlainText {
        width: header.width - 40
        text: NewsApp.texts.text("eventSourceHeadline")
        color: header.colors.muted
        font.pixelSize: 12
        wrapMode: Text.Wrap
    }
    PlainText {
        objectName: "timelineOverview"
        width: header.width - 40
        text: header.controller.overview
        color: NewsApp.theme.onSurface
        font.pixelSize: 16
        lineHeight: 1.3
        wrapMode: Text.Wrap
    }
    PlainText {
        width: header.width - 40
        text: header.controller.overviewSource
        color: header.colors.accent
        font.pixelSize: 12
        wrapMode: Text.Wrap
    }
    Item {
        width: 1
        height: 8
    }
    Row {
        objectName: "timelineSelector"
        spacing: 8

        TimelineSegment {
            objectName: "fromStartSegment"
            label: NewsApp.texts.text("eventFromStart")
            selected: header.controller.condensed
            onActivated: header.controller.condensed = true
        }
        TimelineSegment {
            objectName: "fullTimelineSegment"
            label: NewsApp.texts.text("eventFullTimeline")
            selected: !header.controller.condensed
            onActivated: header.controller.condensed = false
        }
    }
}
