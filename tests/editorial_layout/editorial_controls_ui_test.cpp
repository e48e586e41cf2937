// The six editorial controls drawn by the real QML in the offscreen main window: what each shows at
// the edges of its width rules, and where a tap on it lands.

#include "../news_ui/kit_fixture.h"
#include "editorial_layout/event_card.h"
#include "news_image_cache/news_image_probe.h"
#include "support/https_image_server.h"
#include "support/image_file.h"

#include <QFontMetricsF>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>

#include <gtest/gtest.h>

using namespace halcyra;
using namespace halcyra::testing;

namespace {

class EditorialControls : public KitFixture {
  protected:
    void SetUp() override {
        KitFixture::SetUp();
        window->resize(1400, 1800);
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->width() == 1400 && window->height() == 1800; }));
    }

    // Stories "S0", "S1", … from one publisher, without images; `summary` for the first.
    static QVariantList stories(int count, const QString& summary = u"A summary."_qs) {
        QVariantList list;
        for (int i = 0; i < count; ++i) {
            list.append(QVariant::fromValue(card({.article_id = QStringLiteral("s%1").arg(i),
                                                  .source_name = u"Harbour Post"_qs,
                                                  .title = QStringLiteral("S%1").arg(i),
                                                  .summary = i == 0 ? summary : QString(),
                                                  .category = u"world"_qs})));
        }
        return list;
    }

    static QString titleOf(QQuickItem* item, const char* titleName) {
        QQuickItem* title = find(item, QString::fromLatin1(titleName));
        return title ? title->property("text").toString() : u"?"_qs;
    }

    // The visible items named `name` below `root`, top to bottom.
    static QList<QQuickItem*> visibleNamed(QQuickItem* root, const QString& name) {
        QList<QQuickItem*> found;
        QList<QQuickItem*> pending{root};
        while (!pending.isEmpty()) {
            QQuickItem* next = pending.takeFirst();
            if (next->objectName() == name && next->isVisible())
                found.append(next);
            pending += next->childItems();
        }
        std::sort(found.begin(), found.end(), [root](QQuickItem* a, QQuickItem* b) {
            return a->mapToItem(root, QPointF()).y() < b->mapToItem(root, QPointF()).y();
        });
        return found;
    }

    // What a block of one large story and a column of tiles shows, as one line: the large story (by
    // its title), where the tiles stand against it, the tiles' titles and their size. E.g.
    // "card S0 | beside: S1 S2 compact".
    static QString tileBlockShown(QQuickItem* block, const char* largeName, const char* largeTitle,
                                  const char* tileName) {
        QStringList parts;
        QQuickItem* large = find(block, QString::fromLatin1(largeName));
        const bool largeShown = large && large->isVisible();
        if (largeShown)
            parts.append(u"card "_qs + titleOf(large, largeTitle));
        const QList<QQuickItem*> tiles = visibleNamed(block, QString::fromLatin1(tileName));
        if (!tiles.isEmpty()) {
            QString where = u"tiles"_qs;
            if (largeShown) {
                const QPointF at = tiles.first()->mapToItem(block, QPointF());
                if (at.x() >= large->width() + 16 && at.y() == 0)
                    where = u"beside"_qs;
                else if (at.x() == 0 && at.y() >= large->height() + 12)
                    where = u"under"_qs;
                else
                    where = u"overlapping"_qs;
            }
            QStringList titles;
            bool compact = true, regular = true;
            for (QQuickItem* tile : tiles) {
                titles.append(titleOf(tile, "tileTitle"));
                (tile->property("compact").toBool() ? regular : compact) = false;
            }
            parts.append(where + u": "_qs + titles.join(u' ') +
                         (compact   ? u" compact"_qs
                          : regular ? u" regular"_qs
                                    : u" mixed"_qs));
        }
        return parts.isEmpty() ? u"nothing"_qs : parts.join(u" | "_qs);
    }

    static double titlePixelSize(QQuickItem* item, const char* name) {
        return find(item, QString::fromLatin1(name))->property("font").value<QFont>().pixelSize();
    }

    void click(QQuickItem* item, QPointF at) {
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, item->mapToScene(at).toPoint());
    }
    void clickCentre(QQuickItem* item) { click(item, QPointF(item->width() / 2, item->height() / 2)); }
};

// The lead block: the headline card and the other stories as tiles, side by side from 680 (compact
// tiles in the remaining 4 parts of 10), else the tiles under the card at their regular size; in the
// narrow column beside the reader, every story is a regular tile. A tap on a tile opens its own story.
TEST_F(EditorialControls, LeadStoriesAtItsWidths) {
    const struct {
        double width;
        bool narrow;
        int count;
        const char* shown;
        double cardWidth;
    } rows[] = {
        {679, false, 4, "card S0 | under: S1 S2 S3 regular", 679},
        {680, false, 4, "card S0 | beside: S1 S2 S3 compact", (680 - 16) * 0.6},
        {1120, false, 4, "card S0 | beside: S1 S2 S3 compact", (1120 - 16) * 0.6},
        {680, false, 1, "card S0", (680 - 16) * 0.6},
        {679, false, 2, "card S0 | under: S1 regular", 679},
        {320, true, 4, "tiles: S0 S1 S2 S3 regular", 0},
        {1120, true, 3, "tiles: S0 S1 S2 regular", 0},
        {1120, false, 0, "nothing", 0},
    };
    for (const auto& row : rows) {
        const QString name =
            QStringLiteral("%1 wide, narrow %2, %3 stories").arg(row.width).arg(row.narrow).arg(row.count);
        QQuickItem* lead =
            make(u"LeadStories {}"_qs, {{u"stories"_qs, stories(row.count)}, {u"narrow"_qs, row.narrow}});
        ASSERT_NE(lead, nullptr);
        lead->setWidth(row.width);
        ASSERT_TRUE(waitForFrame());
        EXPECT_EQ(tileBlockShown(lead, "leadCard", "headlineTitle", "leadTile"),
                  QString::fromLatin1(row.shown))
            << name.toStdString();
        QQuickItem* card = find(lead, u"leadCard"_qs);
        if (card->isVisible()) {
            EXPECT_DOUBLE_EQ(card->width(), row.cardWidth) << name.toStdString();
        }
        if (row.count == 0) {
            EXPECT_EQ(lead->implicitHeight(), 0) << name.toStdString();
        }

        QSignalSpy activated(lead, SIGNAL(activated(int)));
        const QList<QQuickItem*> tiles = visibleNamed(lead, u"leadTile"_qs);
        for (QQuickItem* tile : tiles)
            clickCentre(tile);
        if (card->isVisible())
            clickCentre(card);
        QList<int> opened;
        for (const QList<QVariant>& signal : activated)
            opened.append(signal.at(0).toInt());
        QList<int> expected;
        for (QQuickItem* tile : tiles)
            expected.append(titleOf(tile, "tileTitle").mid(1).toInt());
        if (card->isVisible())
            expected.append(0);
        EXPECT_EQ(opened, expected) << name.toStdString();

        // A few pixels more or less (a window being resized) keep the same tiles, not new ones.
        lead->setWidth(row.width + 7);
        ASSERT_TRUE(waitForFrame());
        EXPECT_EQ(visibleNamed(lead, u"leadTile"_qs), tiles) << name.toStdString();
        delete lead;
    }
}

// The pair: two equal columns from 540, else one feature above the other.
TEST_F(EditorialControls, StoryPairAtItsWidths) {
    const struct {
        double width;
        bool beside;
        double featureWidth;
    } rows[] = {
        {400, false, 400}, {539, false, 539}, {540, true, (540 - 16) / 2.0}, {900, true, (900 - 16) / 2.0}};
    for (const auto& row : rows) {
        QQuickItem* pair = make(u"StoryPair {}"_qs, {{u"stories"_qs, stories(2)}});
        ASSERT_NE(pair, nullptr);
        pair->setWidth(row.width);
        ASSERT_TRUE(waitForFrame());
        QQuickItem* first = find(pair, u"pairFirst"_qs);
        QQuickItem* second = find(pair, u"pairSecond"_qs);
        EXPECT_EQ(titleOf(first, "featureTitle"), u"S0"_qs);
        EXPECT_EQ(titleOf(second, "featureTitle"), u"S1"_qs);
        EXPECT_DOUBLE_EQ(first->width(), row.featureWidth) << row.width;
        EXPECT_DOUBLE_EQ(second->width(), row.featureWidth) << row.width;
        const QPointF secondAt =
            row.beside ? QPointF(first->width() + 16, 0) : QPointF(0, first->implicitHeight() + 16);
        EXPECT_EQ(second->position(), secondAt) << row.width;

        QSignalSpy activated(pair, SIGNAL(activated(int)));
        clickCentre(second);
        clickCentre(first);
        ASSERT_EQ(activated.count(), 2);
        EXPECT_EQ(activated.at(0).at(0).toInt(), 1);
        EXPECT_EQ(activated.at(1).at(0).toInt(), 0);
        delete pair;
    }
}

// The mosaic: the first story as a large feature and the next two (never more) as compact tiles,
// beside the feature from 590, else under it.
TEST_F(EditorialControls, StoryMosaicAtItsWidths) {
    const struct {
        double width;
        int count;
        const char* shown;
    } rows[] = {
        {400, 3, "card S0 | under: S1 S2 compact"},  {589, 3, "card S0 | under: S1 S2 compact"},
        {590, 3, "card S0 | beside: S1 S2 compact"}, {900, 5, "card S0 | beside: S1 S2 compact"},
        {900, 2, "card S0 | beside: S1 compact"},
    };
    for (const auto& row : rows) {
        QQuickItem* mosaic = make(u"StoryMosaic {}"_qs, {{u"stories"_qs, stories(row.count)}});
        ASSERT_NE(mosaic, nullptr);
        mosaic->setWidth(row.width);
        ASSERT_TRUE(waitForFrame());
        EXPECT_EQ(tileBlockShown(mosaic, "mosaicFeature", "featureTitle", "mosaicTile"),
                  QString::fromLatin1(row.shown))
            << row.width << " wide, " << row.count << " stories";
        QQuickItem* feature = find(mosaic, u"mosaicFeature"_qs);
        EXPECT_TRUE(feature->property("large").toBool());
        EXPECT_DOUBLE_EQ(feature->width(), row.width >= 590 ? (row.width - 16) * 0.6 : row.width);

        QSignalSpy activated(mosaic, SIGNAL(activated(int)));
        const QList<QQuickItem*> tiles = visibleNamed(mosaic, u"mosaicTile"_qs);
        clickCentre(tiles.last());
        ASSERT_EQ(activated.count(), 1);
        EXPECT_EQ(activated.at(0).at(0).toInt(), tiles.size()) << "the last tile opens its own story";
        delete mosaic;
    }
}

// The brief has no width rule: narrow or wide, the publisher in capitals, the whole title and the
// time.
TEST_F(EditorialControls, TextBriefShowsTheWholeTitleAtAnyWidth) {
    const QString title = u"Council approves the new ferry timetable after a long evening of questions "
                          "from every district of the harbour"_qs;
    for (const double width : {240.0, 600.0, 1120.0}) {
        QQuickItem* brief =
            make(u"TextBrief {}"_qs,
                 {{u"story"_qs,
                   QVariant::fromValue(
                       card({.article_id = u"b"_qs, .source_name = u"Harbour Post"_qs, .title = title}))}});
        ASSERT_NE(brief, nullptr);
        brief->setWidth(width);
        ASSERT_TRUE(waitForFrame());
        QStringList shown;
        for (const char* field : {"briefPublisher", "briefTitle", "briefTime"}) {
            QQuickItem* item = find(brief, QString::fromLatin1(field));
            if (item->isVisible() && !item->property("text").toString().isEmpty())
                shown.append(QString::fromLatin1(field));
        }
        EXPECT_EQ(shown.join(u' '), u"briefPublisher briefTitle briefTime"_qs) << width;
        QQuickItem* titleText = find(brief, u"briefTitle"_qs);
        EXPECT_FALSE(titleText->property("truncated").toBool()) << width;
        EXPECT_EQ(titleText->property("text").toString(), title);
        delete brief;
    }
}

// The feature: image (only once its size is known), publisher, title (larger and longer when
// `large`) and time, at any width.
TEST_F(EditorialControls, MiniFeatureFieldsAtItsWidths) {
    HttpsImageServer images;
    images.serve("/photo.png", imageFile({1200, 800}));
    const struct {
        double width;
        bool large;
        const char* image;
        const char* shown;
        int titleSize, titleLines;
    } rows[] = {
        {260, false, nullptr, "featurePublisher featureTitle featureTime", 18, 6},
        {540, true, nullptr, "featurePublisher featureTitle featureTime", 22, 8},
        {262, false, "/photo.png", "featureImage featurePublisher featureTitle featureTime", 18, 6},
        {700, true, "/photo.png", "featureImage featurePublisher featureTitle featureTime", 22, 8},
        {700, true, "/missing.png", "featurePublisher featureTitle featureTime", 22, 8},
    };
    for (const auto& row : rows) {
        NewsArticle::Fields fields{
            .article_id = u"f"_qs, .source_name = u"Harbour Post"_qs, .title = u"Ferries"_qs};
        if (row.image)
            fields.image_url = images.url(row.image);
        QQuickItem* feature = make(u"MiniFeature {}"_qs, {{u"story"_qs, QVariant::fromValue(card(fields))},
                                                          {u"large"_qs, row.large}});
        ASSERT_NE(feature, nullptr);
        feature->setWidth(row.width);
        if (row.image) {
            auto* probe = find(feature, u"featureImage"_qs)->findChild<NewsImageProbe*>();
            ASSERT_TRUE(QTest::qWaitFor([&] { return probe->failed() || probe->naturalWidth() > 0; }));
        }
        ASSERT_TRUE(waitForFrame());
        QStringList shown;
        for (const char* field : {"featureImage", "featurePublisher", "featureTitle", "featureTime"}) {
            if (find(feature, QString::fromLatin1(field))->isVisible())
                shown.append(QString::fromLatin1(field));
        }
        EXPECT_EQ(shown.join(u' '), QString::fromLatin1(row.shown))
            << row.width << (row.image ? row.image : "");
        EXPECT_EQ(titlePixelSize(feature, "featureTitle"), row.titleSize);
        EXPECT_EQ(find(feature, u"featureTitle"_qs)->property("maximumLineCount").toInt(), row.titleLines);
        delete feature;
    }
}

// The event teaser: "Event ongoing" at the far end of the heading row exactly while the event is,
// the heading taking the rest of the row; the title and the counts; screen readers hear the same.
TEST_F(EditorialControls, EventTeaserShowsOngoingOnlyWhileItIs) {
    for (const double width : {320.0, 900.0}) {
        for (const bool ongoing : {false, true}) {
            const EventCard event{.eventId = u"e"_qs,
                                  .title = u"Tidal barrier"_qs,
                                  .ongoing = ongoing,
                                  .reportCount = 12,
                                  .nodeCount = 5};
            QQuickItem* teaser = make(u"EventTeaser {}"_qs, {{u"event"_qs, QVariant::fromValue(event)}});
            ASSERT_NE(teaser, nullptr);
            teaser->setWidth(width);
            ASSERT_TRUE(waitForFrame());
            const std::string name = std::to_string(int(width)) + (ongoing ? " ongoing" : " over");
            QQuickItem* ongoingLabel = find(teaser, u"eventTeaserOngoing"_qs);
            EXPECT_EQ(ongoingLabel->isVisible(), ongoing) << name;
            const double row = width - 40;
            const double heading = find(teaser, u"eventTeaserHeading"_qs)->width();
            if (ongoing) {
                EXPECT_DOUBLE_EQ(heading, row - 24 - teaser->property("ongoingWidth").toDouble() - 8) << name;
                EXPECT_GT(teaser->property("ongoingWidth").toDouble(), 0) << name;
                EXPECT_LE(ongoingLabel->mapToItem(teaser, QPointF(ongoingLabel->width(), 0)).x(),
                          width - 20 + 0.5)
                    << name;
            } else {
                EXPECT_DOUBLE_EQ(heading, row - 24) << name;
            }
            EXPECT_EQ(titleOf(teaser, "eventTeaserTitle"), u"Tidal barrier"_qs);
            const QString counts = titleOf(teaser, "eventTeaserCounts");
            EXPECT_TRUE(counts.contains(u"12"_qs) && counts.contains(u"5"_qs)) << counts.toStdString();
            EXPECT_EQ(accessible(teaser)->text(QAccessible::Description),
                      u"Event timeline, "_qs + (ongoing ? u"Event ongoing, "_qs : QString()) + counts)
                << name;
            delete teaser;
        }
    }
}

// Only the tinted box is the button: the 16 of space above it and the 32 below take no tap and no
// hover, while the whole box, to its edges, does.
TEST_F(EditorialControls, EventTeaserTakesTapsOnlyOnItsBox) {
    const EventCard event{
        .eventId = u"e"_qs, .title = u"Tidal barrier"_qs, .ongoing = true, .reportCount = 3, .nodeCount = 2};
    QQuickItem* teaser = make(u"EventTeaser { width: 600 }"_qs, {{u"event"_qs, QVariant::fromValue(event)}});
    ASSERT_NE(teaser, nullptr);
    teaser->setPosition({40, 40});
    ASSERT_TRUE(waitForFrame());
    QQuickItem* box = find(teaser, u"eventTeaserBox"_qs);
    ASSERT_EQ(box->y(), 16);
    ASSERT_DOUBLE_EQ(box->height(), teaser->height() - 16 - 32);
    const double bottom = teaser->height();
    const struct {
        const char* where;
        QPointF at;
        bool taken;
    } taps[] = {
        {"space above the box", {300, 8}, false},
        {"top edge of the box", {300, 18}, true},
        {"middle of the box", {300, bottom / 2}, true},
        {"bottom edge of the box", {300, bottom - 34}, true},
        {"space below the box", {300, bottom - 16}, false},
        {"just below the box", {300, bottom - 30}, false},
    };
    for (const auto& tap : taps) {
        QSignalSpy activated(teaser, SIGNAL(activated()));
        QTest::mouseMove(window.get(), teaser->mapToScene(tap.at).toPoint());
        EXPECT_EQ(teaser->property("hovered").toBool(), tap.taken) << tap.where;
        click(teaser, tap.at);
        EXPECT_EQ(activated.count(), tap.taken ? 1 : 0) << tap.where;
    }
}

// The headline card of the lead block shows the summary line, and the space above it, only for a
// story that has a summary.
TEST_F(EditorialControls, HeadlineCardShowsTheSummaryOnlyWhenThereIsOne) {
    double heightWith = 0, heightWithout = 0;
    for (const QString& summary : {u"Lanterns line the quay again."_qs, QString()}) {
        QQuickItem* lead = make(u"LeadStories { width: 900 }"_qs, {{u"stories"_qs, stories(1, summary)}});
        ASSERT_NE(lead, nullptr);
        ASSERT_TRUE(waitForFrame());
        QQuickItem* line = find(lead, u"headlineSummary"_qs);
        EXPECT_EQ(line->isVisible(), !summary.isEmpty());
        (summary.isEmpty() ? heightWithout : heightWith) = lead->implicitHeight();
        delete lead;
    }
    QFont font;
    font.setPixelSize(14);
    EXPECT_GE(heightWith - heightWithout, 12 + QFontMetricsF(font).height() - 1);
}

} // namespace
