pragma ComponentBehavior: Bound
import QtQuick
import Qt.labs.qmlmodels
import Halcyra

// Draws one feed as its controller decides: the loading placeholder, the error or empty state, or
// the list of editorial entries under a pull-to-refresh control, with the offline or loading footer.
// Every decision (which screen, which control draws an entry, when the next page loads, whether a
// pull refreshes) is the controller's; this file only draws and forwards.
Item {
    id: feed

    required property FeedViewController controller
    readonly property NewsPalette colors: NewsApp.theme.palette

    objectName: "feedView"

    Binding {
        target: feed.controller
        property: "windowWidth"
        value: feed.Window.width
    }

    // The placeholder and the error or empty state exist only while shown, so that a screen reader
    // never meets a hidden alert.
    Repeater {
        model: feed.controller.screen === FeedDrawing.Skeleton ? 1 : 0

        delegate: NewsSkeleton {
            objectName: "feedSkeleton"
            width: feed.width
            height: feed.height
            clip: true
        }
    }

    Repeater {
        model: feed.controller.screen === FeedDrawing.Error || feed.controller.screen === FeedDrawing.Empty ? 1 : 0

        delegate: NewsEmptyState {
            objectName: "feedEmptyState"
            width: feed.width
            height: feed.height
            empty: feed.controller.screen === FeedDrawing.Empty
            onRetry: feed.controller.refresh()
        }
    }

    ListView {
        id: list
        objectName: "feedList"
        anchors.fill: parent
        visible: feed.controller.screen === FeedDrawing.List
        leftMargin: 20
        rightMargin: 20
        topMargin: feed.controller.narrow ? 24 : 16
        bottomMargin: 40
        cacheBuffer: feed.controller.layoutAhead
        // Rows scrolled past the top stay under whatever stands above the feed (a title, a toolbar).
        clip: true
        readonly property real entryWidth: width - leftMargin - rightMargin
        model: feed.controller.entries
        activeFocusOnTab: false
        reuseItems: false
        // The list has no current item: keyboard focus moves between the cards themselves. Without
        // this, the list would keep a current row alive and slide an invisible highlight towards it
        // whenever rows before it are replaced, redrawing the window for seconds.
        currentIndex: -1
        highlightFollowsCurrentItem: false
        keyNavigationEnabled: false
        Accessible.role: Accessible.List
        Accessible.name: NewsApp.texts.text(feed.controller.titleKey)
        Accessible.ignored: !visible

        Connections {
            target: list.Window.window
            enabled: list.visible && list.count > 0 && feed.controller.layoutAhead === 0
            function onFrameSwapped(): void {
                feed.controller.listDrawn();
            }
        }

        onContentYChanged: feed.controller.onScroll(originY + contentHeight + bottomMargin - contentY - height)
        onDragEnded: feed.controller.pullReleased(-verticalOvershoot)

        NewsScrollBar {
            view: list
            Accessible.name: list.Accessible.name
        }

        // One control per entry, chosen by the controller (FeedDrawing.Control).
        delegate: DelegateChooser {
            role: "control"

            DelegateChoice {
                roleValue: FeedDrawing.LeadStories
                FeedEntry {
                    id: leadEntry
                    controller: feed.controller
                    width: list.entryWidth
                    LeadStories {
                        width: leadEntry.width
                        stories: leadEntry.stories
                        narrow: feed.controller.narrow
                        onActivated: index => leadEntry.open(index)
                    }
                }
            }
            DelegateChoice {
                roleValue: FeedDrawing.SectionHeading
                FeedEntry {
                    id: headingEntry
                    controller: feed.controller
                    width: list.entryWidth
                    Accessible.name: heading.text
                    PlainText {
                        id: heading
                        objectName: "sectionHeading"
                        width: headingEntry.width
                        topPadding: 32
                        bottomPadding: 12
                        text: NewsApp.texts.text(headingEntry.sectionKey)
                        color: NewsApp.theme.onSurface
                        elide: Text.ElideRight
                        font.pixelSize: 22
                        font.weight: Font.Bold
                        Accessible.role: Accessible.Heading
                        Accessible.name: text
                    }
                }
            }
            DelegateChoice {
                roleValue: FeedDrawing.StoryPair
                FeedEntry {
                    id: pairEntry
                    controller: feed.controller
                    width: list.entryWidth
                    StoryPair {
                        width: pairEntry.width
                        stories: pairEntry.stories
                        onActivated: index => pairEntry.open(index)
                    }
                }
            }
            DelegateChoice {
                roleValue: FeedDrawing.StoryMosaic
                FeedEntry {
                    id: mosaicEntry
                    controller: feed.controller
                    width: list.entryWidth
                    StoryMosaic {
                        width: mosaicEntry.width
                        stories: mosaicEntry.stories
                        onActivated: index => mosaicEntry.open(index)
                    }
                }
            }
            DelegateChoice {
                roleValue: FeedDrawing.TileColumn
                FeedEntry {
                    id: columnEntry
                    controller: feed.controller
                    width: list.entryWidth
                    Column {
                        width: columnEntry.width

                        Repeater {
                            model: columnEntry.stories

                            ArticleTile {
                                required property var modelData
                                required property int index
                                width: columnEntry.width
                                story: modelData
                                onActivated: columnEntry.open(index)
                            }
                        }
                    }
                }
            }
            DelegateChoice {
                roleValue: FeedDrawing.EventTeaser
                FeedEntry {
                    id: teaserEntry
                    controller: feed.controller
                    width: list.entryWidth
                    EventTeaser {
                        width: teaserEntry.width
                        event: teaserEntry.event
                        onActivated: teaserEntry.controller.openEvent(teaserEntry.index)
                    }
                }
            }
            DelegateChoice {
                roleValue: FeedDrawing.HeadlineCard
                FeedEntry {
                    id: headlineEntry
                    controller: feed.controller
                    width: list.entryWidth
                    HeadlineCard {
                        width: headlineEntry.width
                        story: headlineEntry.stories[0]
                        onActivated: headlineEntry.open(0)
                    }
                }
            }
            DelegateChoice {
                roleValue: FeedDrawing.TextBrief
                FeedEntry {
                    id: briefEntry
                    controller: feed.controller
                    width: list.entryWidth
                    TextBrief {
                        width: briefEntry.width
                        story: briefEntry.stories[0]
                        onActivated: briefEntry.open(0)
                    }
                }
            }
            DelegateChoice {
                roleValue: FeedDrawing.ListFooter
                Item {
                    id: footerRow
                    required property int footer
                    width: list.entryWidth
                    height: footerText.implicitHeight + 24

                    PlainText {
                        id: footerText
                        objectName: "feedFooter"
                        x: 12
                        y: 12
                        width: parent.width - 24
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        text: feed.controller.footerText(footerRow.footer, NewsApp.texts.text("offlineNotice"))
                        color: feed.colors.muted
                        font.pixelSize: 13
                    }
                }
            }
            DelegateChoice {
                roleValue: FeedDrawing.ArticleTile
                FeedEntry {
                    id: tileEntry
                    controller: feed.controller
                    width: list.entryWidth
                    ArticleTile {
                        width: tileEntry.width
                        story: tileEntry.stories[0]
                        onActivated: tileEntry.open(0)
                    }
                }
            }
        }

        // Keeps the control that has keyboard focus in view, so that Tab walks the whole list.
        function reveal(item: Item): void {
            let inList = false;
            for (let parent = item; parent; parent = parent.parent) {
                if (parent === list.contentItem) {
                    inList = true;
                    break;
                }
            }
            if (!inList)
                return;
            const area = item.mapToItem(list.contentItem, 0, 0, item.width, item.height);
            if (area.y < list.contentY)
                list.contentY = Math.max(area.y - 12, list.originY - list.topMargin);
            else if (area.y + area.height > list.contentY + list.height)
                list.contentY = Math.min(area.y + area.height + 12 - list.height, area.y - 12);
        }
    }

    Connections {
        target: feed.Window.window
        function onActiveFocusItemChanged(): void {
            const focused = feed.Window.activeFocusItem;
            if (focused)
                list.reveal(focused);
        }
    }

    // Pull-to-refresh: follows the pull, then spins until the refresh it started has finished.
    Item {
        id: pullIndicator
        objectName: "pullIndicator"
        readonly property real pull: Math.max(0, -list.verticalOvershoot)
        anchors.horizontalCenter: parent.horizontalCenter
        y: feed.controller.pullRefreshing ? 16 : Math.min(pull, 96) - 40
        width: 32
        height: 32
        visible: list.visible && (pull > 0 || feed.controller.pullRefreshing)
        Accessible.role: Accessible.ProgressBar
        Accessible.name: NewsApp.texts.text("loadingNews")
        Accessible.ignored: !feed.controller.pullRefreshing

        Canvas {
            id: arc
            anchors.fill: parent
            readonly property real sweep: feed.controller.pullRefreshing ? 0.75
                                                                         : Math.min(1, pullIndicator.pull / feed.controller.pullDistance) * 0.75
            readonly property color stroke: feed.colors.accent
            onSweepChanged: requestPaint()
            onStrokeChanged: requestPaint()
            onPaint: {
                const context = getContext("2d");
                context.reset();
                context.lineWidth = 2.5;
                context.strokeStyle = stroke;
                context.beginPath();
                context.arc(width / 2, height / 2, width / 2 - 4, -Math.PI / 2, -Math.PI / 2 + sweep * 2 * Math.PI);
                context.stroke();
            }

            RotationAnimator on rotation {
                from: 0
                to: 360
                duration: 900
                loops: Animation.Infinite
                running: feed.controller.pullRefreshing && pullIndicator.visible
            }
        }
    }
}
