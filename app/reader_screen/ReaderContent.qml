pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import Halcyra

// The story in its template: header, lead image, translation switch, the article's blocks, the
// event link and the link to the publisher's page, in one column that scrolls. It moves where the
// controller asks (the keys the page forwards); every scroll reports the reading progress to the
// controller.
Flickable {
    id: reader

    required property ReaderScreenController controller
    readonly property NewsPalette colors: NewsApp.theme.palette
    readonly property real maxScroll: Math.max(0, contentHeight - height)
    readonly property real columnWidth: controller.columnWidth
    property real pendingRestore: -1

    objectName: "readerContent"
    contentWidth: width
    contentHeight: column.height + 32
    boundsBehavior: Flickable.StopAtBounds
    clip: true
    activeFocusOnTab: true
    Accessible.role: Accessible.Document
    Accessible.name: controller.title

    ScrollBar.vertical: ScrollBar {
        Accessible.name: reader.Accessible.name
    }

    onContentYChanged: controller.scrolled(contentY, maxScroll)

    // The stored reading position is restored once the story has been laid out and drawn.
    Connections {
        target: reader.controller

        function onRestoreScroll(progress: real): void {
            reader.pendingRestore = progress;
        }

        function onScrollTo(offset: real): void {
            reader.contentY = offset;
        }
    }
    Connections {
        target: reader.Window.window
        enabled: reader.pendingRestore >= 0

        function onFrameSwapped(): void {
            reader.contentY = reader.maxScroll * reader.pendingRestore;
            reader.pendingRestore = -1;
        }
    }

    component Gap: Item {
        width: 1
    }

    component LinkButton: AbstractButton {
        id: link

        property string iconName
        property real maxLabelWidth: 600
        readonly property NewsPalette colors: NewsApp.theme.palette

        anchors.horizontalCenter: parent.horizontalCenter
        hoverEnabled: true
        leftPadding: 12
        rightPadding: 12
        topPadding: 8
        bottomPadding: 8
        Accessible.role: Accessible.Link
        Accessible.name: text
        Accessible.ignored: !visible
        Keys.onReturnPressed: clicked()
        Keys.onEnterPressed: clicked()

        background: FocusFrame {
            ring: link.visualFocus
            color: link.hovered ? link.colors.hover : "transparent"
        }
        contentItem: Row {
            spacing: 8

            NewsIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: link.iconName
                size: 18
                color: link.colors.accent
            }
            PlainText {
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, link.maxLabelWidth)
                text: link.text
                color: link.colors.accent
                elide: Text.ElideRight
                font.pixelSize: 14
                font.weight: Font.Medium
                Accessible.ignored: true
            }
        }
    }

    Column {
        id: column
        width: reader.width

        // --- header ---
        Column {
            objectName: "readerHeader"
            anchors.horizontalCenter: parent.horizontalCenter
            width: reader.columnWidth - 40
            topPadding: 24
            bottomPadding: 16
            spacing: 12

            PlainText {
                objectName: "readerPublisher"
                width: parent.width
                text: reader.controller.publisherName
                color: reader.colors.accent
                elide: Text.ElideRight
                font.pixelSize: 13
                font.weight: Font.Bold
                font.letterSpacing: 0.6
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            ReaderSelectableText {
                objectName: "readerTitle"
                width: parent.width
                text: reader.controller.title
                heading: true
                font: ReaderStyle.font(NewsApp.localeCode, reader.controller.storyLanguage,
                                       reader.controller.serifTitle, reader.controller.titleSize,
                                       Font.Bold)
                lineHeight: 1.15
            }
            PlainText {
                objectName: "readerSummary"
                width: parent.width
                visible: text.length > 0
                text: reader.controller.summary
                color: reader.colors.muted
                wrapMode: Text.Wrap
                lineHeight: 1.4
                font: ReaderStyle.font(NewsApp.localeCode, reader.controller.storyLanguage, false, 17, Font.Normal)
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            Flow {
                objectName: "readerMeta"
                width: parent.width
                spacing: 12

                PlainText {
                    objectName: "readerPublished"
                    height: metaOriginal.height
                    verticalAlignment: Text.AlignVCenter
                    text: reader.controller.publishedText
                    color: reader.colors.muted
                    font.pixelSize: 12
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
                PlainText {
                    objectName: "readerAuthor"
                    height: metaOriginal.height
                    verticalAlignment: Text.AlignVCenter
                    visible: text.length > 0
                    text: reader.controller.author
                    color: reader.colors.muted
                    font.pixelSize: 12
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
                AbstractButton {
                    id: metaOriginal
                    objectName: "metaOriginalButton"
                    hoverEnabled: true
                    padding: 4
                    text: NewsApp.texts.text("originalStory")
                    Accessible.role: Accessible.Link
                    Accessible.name: text
                    Keys.onReturnPressed: clicked()
                    Keys.onEnterPressed: clicked()
                    onClicked: reader.controller.openOriginal()

                    background: FocusFrame {
                        ring: metaOriginal.visualFocus
                        radius: 8
                        color: metaOriginal.hovered ? reader.colors.hover : "transparent"
                    }
                    contentItem: Row {
                        spacing: 4

                        NewsIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            name: "open_in_new"
                            size: 14
                            color: reader.colors.accent
                        }
                        PlainText {
                            anchors.verticalCenter: parent.verticalCenter
                            text: metaOriginal.text
                            color: reader.colors.accent
                            font.pixelSize: 12
                            Accessible.ignored: true
                        }
                    }
                }
            }
        }

        // --- lead image ---
        Item {
            objectName: "readerLeadImage"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: ReaderStyle.imageShown(reader.controller.leadImage, leadPixels.status === Image.Error,
                                            reader.controller.leadImageBox.height)
            width: reader.controller.leadImageBox.width
            height: visible ? reader.controller.leadImageBox.height : 0
            Accessible.role: Accessible.Graphic
            Accessible.name: reader.controller.title
            Accessible.ignored: !visible

            NewsImage {
                id: leadPixels
                anchors.centerIn: parent
                width: reader.controller.leadImageSize.width
                height: reader.controller.leadImageSize.height
                url: reader.controller.leadImage
                radius: reader.controller.leadImageRounded ? 12 : 0
            }
        }

        // --- translation switch ---
        Item {
            objectName: "translationSwitch"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: reader.controller.hasTranslation
            width: reader.columnWidth - 40
            height: visible ? segments.height + 16 : 0

            Row {
                id: segments
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.bottom: parent.bottom
                spacing: 0

                component Segment: AbstractButton {
                    id: segment

                    property bool selected
                    readonly property NewsPalette colors: NewsApp.theme.palette

                    hoverEnabled: true
                    leftPadding: 18
                    rightPadding: 18
                    topPadding: 8
                    bottomPadding: 8
                    Accessible.role: Accessible.RadioButton
                    Accessible.ignored: !visible
                    Accessible.name: text
                    Accessible.checkable: true
                    Accessible.checked: selected
                    Keys.onReturnPressed: clicked()
                    Keys.onEnterPressed: clicked()

                    background: FocusFrame {
                        ring: segment.visualFocus
                        color: segment.selected ? segment.colors.selected
                                                : segment.hovered ? segment.colors.hover : "transparent"
                        border.width: segment.visualFocus ? 2 : 1
                        border.color: segment.visualFocus ? segment.colors.accent : segment.colors.hairline
                    }
                    contentItem: PlainText {
                        text: segment.text
                        color: segment.selected ? NewsApp.theme.onSurface : segment.colors.muted
                        font.pixelSize: 14
                        font.weight: segment.selected ? Font.DemiBold : Font.Medium
                        Accessible.ignored: true
                    }
                }

                Segment {
                    objectName: "showOriginalSegment"
                    selected: !reader.controller.showTranslation
                    text: NewsApp.texts.text("showOriginal")
                    onClicked: reader.controller.showTranslation = false
                }
                Segment {
                    objectName: "showTranslationSegment"
                    selected: reader.controller.showTranslation
                    text: NewsApp.texts.text("showTranslation")
                    onClicked: reader.controller.showTranslation = true
                }
            }
        }

        Gap {
            height: 24
        }

        // --- the article ---
        Repeater {
            objectName: "readerBlocks"
            model: reader.controller.blocks

            delegate: ReaderBlockView {
                x: (column.width - width) / 2
                width: reader.columnWidth - 40
                serif: reader.controller.serifText
                language: reader.controller.textLanguage
            }
        }

        // --- links ---
        LinkButton {
            objectName: "eventLink"
            maxLabelWidth: reader.columnWidth - 80
            visible: reader.controller.hasEvent
            iconName: "timeline"
            text: reader.controller.eventLabel
            Accessible.name: NewsApp.texts.text("eventTimeline") + ", "
                             + NewsApp.texts.eventReportsCount(reader.controller.eventReports, reader.controller.eventMoments)
            onClicked: reader.controller.openEvent()
        }
        Gap {
            height: 8
        }
        LinkButton {
            objectName: "originalLink"
            maxLabelWidth: reader.columnWidth - 80
            iconName: "open_in_new"
            text: ReaderStyle.originalLinkLabel(NewsApp.texts.text("originalStory"), reader.controller.publisherName)
            onClicked: reader.controller.openOriginal()
        }
    }
}
