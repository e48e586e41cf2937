/*
 * Drives the timeline page in a real window and checks it by what a reader meets: visible items,
 * accessible names and states, and the effects of clicks and keys. A test builds an event from the
 * fixtures and calls show() first, which starts the program, pushes the page and waits until the
 * page stack is at rest. After that it finds items by object name and acts on them. Opened stories
 * are collected in `opened`, while attempts to use the browser end up in the shared launcher, so
 * both can be checked without leaving the program.
 */
#include "event_timeline_screen/event_timeline_screen.h"
#include "main/news_navigator.h"
#include "main/root_fixture.h"
#include "news_web_core/mac_corvane_web_core.h"
#include "support/recording_url_launcher.h"
#include "timeline_fixtures.h"

#include <QAccessible>
#include <QTest>
#include <gtest/gtest.h>

using namespace halcyra;
using namespace halcyra::testing;

namespace {

class EventTimelineUiTest : public RootFixture {
  protected:
    // Starts the program in a window of `size` and pushes the timeline of `event` onto it.
    EventTimelineScreen* show(const NewsEvent& event, QSize size) {
        // The size goes in before the start, so that the page is laid out for it from the
        // beginning.
        windowSize = size;
        startReady();
        // A fatal failure inside a helper ends that helper but not its caller, so it has to be
        // asked for here. The null result then stops the test at its own ASSERT_NE.
        if (HasFatalFailure())
            return nullptr;
        // The last argument takes the place of the reader: opening a story just records its id.
        auto* timeline = new EventTimelineScreen(
            {event, app->store(), webCore, *app->navigator(), u"en"_qs,
             [this](const NewsArticle& article) { opened.append(article.article_id()); }});
        app->navigator()->push(u"EventTimelineScreen"_qs, timeline);
        // Settled: the stack takes no input while the page slides in.
        EXPECT_TRUE(QTest::qWaitFor([this] {
            // Looked up again at each poll, because the page may not be there yet at the first
            // one.
            QQuickItem* page = item(u"eventTimelineScreen"_qs);
            return page && page->isVisible() && page->width() > 0 && !stackBusy(page);
        }));
        EXPECT_TRUE(waitForFrame());
        return timeline;
    }

    // The nearest ancestor that has a `busy` property decides. property() gives an invalid value
    // for a name the item lacks, so plain containers are passed over. With no such ancestor the
    // page counts as settled.
    static bool stackBusy(QQuickItem* page) {
        for (QQuickItem* up = page->parentItem(); up; up = up->parentItem())
            if (const QVariant busy = up->property("busy"); busy.isValid())
                return busy.toBool();
        return false;
    }

    // The shown items named `name`, in the order of their place on screen (top to bottom).
    QList<QQuickItem*> shown(const QString& name) const {
        // Walks the item tree from the frame. Taking from the end of `pending` visits later
        // children first, so the finds come in no useful order until they are sorted by their
        // scene position. Items at the same height have no fixed order among themselves.
        QList<QQuickItem*> found;
        QList<QQuickItem*> pending{frame()};
        while (!pending.isEmpty()) {
            QQuickItem* next = pending.takeLast();
            // A hidden item is dropped with all its children. Visible does not mean inside the
            // window, though: an item below the lower edge is still returned, and a click on it
            // would miss.
            if (!next->isVisible())
                continue;
            if (next->objectName() == name)
                found.append(next);
            pending += next->childItems();
        }
        std::sort(found.begin(), found.end(),
                  [](QQuickItem* a, QQuickItem* b) { return a->mapToScene({}).y() < b->mapToScene({}).y(); });
        return found;
    }

    void click(QQuickItem* target) {
        // Scene coordinates are the window's own, so the centre can be clicked directly as long as
        // it lies within the window and nothing covers it.
        const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, centre.toPoint());
    }

    static QString name(QQuickItem* target) {
        // An item without an accessible interface gives an empty name, and a default state below,
        // so the comparison fails instead of crashing.
        QAccessibleInterface* a11y = QAccessible::queryAccessibleInterface(target);
        return a11y ? a11y->text(QAccessible::Name) : QString();
    }
    static QAccessible::State state(QQuickItem* target) {
        QAccessibleInterface* a11y = QAccessible::queryAccessibleInterface(target);
        return a11y ? a11y->state() : QAccessible::State();
    }

    QString detailHeadline() const {
        QQuickItem* card = item(u"timelineDetailCard"_qs);
        // The search stays inside the detail card, so a headline in the list beside it cannot be
        // taken for the selected one. Without a headline the result is empty.
        QList<QQuickItem*> pending{card};
        while (!pending.isEmpty()) {
            QQuickItem* next = pending.takeLast();
            if (next->objectName() == u"nodeHeadline"_qs)
                return next->property("text").toString();
            pending += next->childItems();
        }
        return {};
    }

    // Must stay above `webCore`: members are built in the order of declaration, and the web core
    // is given this launcher. Sharing it lets a test set its answer beforehand and read its
    // queries afterwards.
    std::shared_ptr<RecordingUrlLauncher> launcher = std::make_shared<RecordingUrlLauncher>();
    MacCorvaneWebCore webCore{launcher};
    QStringList opened;
};

} // namespace

// Wide: the list of nodes beside the selected node's card; the selector and a tapped row choose what
// the card shows; following from the title bar.
TEST_F(EventTimelineUiTest, WideListSelectsTheDetail) {
    // 1280 is past the 1200 at which the page turns wide, and twelve nodes are more than the eight
    // that a condensed timeline keeps.
    EventTimelineScreen* timeline = show(timelineEvent(u"e1"_qs, plainNodes(12)), {1280, 1600});
    ASSERT_NE(timeline, nullptr);
    ASSERT_TRUE(timeline->wide());
    EXPECT_FALSE(item(u"timelineColumn"_qs)->isVisible());
    EXPECT_EQ(detailHeadline(), u"Node 0"_qs);

    QList<QQuickItem*> rows = shown(u"timelineRow"_qs);
    ASSERT_GE(rows.size(), 4);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(rows[0])->role(), QAccessible::ListItem);
    // The time is taken from the model, so the check does not depend on how it is formatted. The
    // rest spells out the fixture defaults: confirmed_fact and development.
    EXPECT_EQ(name(rows[0]), u"Published · "_qs + timeline->nodes()->card(0).listTime() +
                                 u", Confirmed fact, Key development, Node 0"_qs);
    EXPECT_TRUE(state(rows[0]).selected);
    click(rows[3]);
    EXPECT_TRUE(QTest::qWaitFor([&] { return detailHeadline() == u"Node 3"_qs; }));
    EXPECT_TRUE(state(rows[3]).selected);
    EXPECT_FALSE(state(rows[0]).selected);
    // The keyboard selects too: Tab reaches a row, Return picks it.
    rows[5]->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(window.get(), Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return detailHeadline() == u"Node 5"_qs; }));
    // Picking a row must not take the focus away from it, or keyboard users would lose their place
    // in the list.
    EXPECT_TRUE(rows[5]->hasActiveFocus());

    QQuickItem* fromStart = item(u"fromStartSegment"_qs);
    EXPECT_FALSE(state(fromStart).checked);
    fromStart->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(window.get(), Qt::Key_Space);
    // Condensing also moves the selection. Node 5 scores the same as its neighbours and is among
    // the eight kept, yet the card goes back to Node 0.
    EXPECT_TRUE(QTest::qWaitFor([&] { return timeline->condensed() && detailHeadline() == u"Node 0"_qs; }));
    EXPECT_TRUE(state(fromStart).checked);
    EXPECT_EQ(shown(u"timelineRow"_qs).size(), 8);

    QQuickItem* follow = item(u"followButton"_qs);
    EXPECT_EQ(name(follow), u"Follow this event"_qs);
    EXPECT_FALSE(state(follow).checked);
    follow->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(window.get(), Qt::Key_Space);
    // The button keeps its place but changes its name, so the same item is polled until it offers
    // the opposite action.
    EXPECT_TRUE(QTest::qWaitFor([&] { return name(follow) == u"Unfollow event"_qs; }));
    EXPECT_TRUE(state(follow).checked);
    EXPECT_TRUE(app->store().followsEvent(u"e1"_qs));
}

// One column: a card per node, each a list item that reads its date, classification, phase and
// headline; its sources open in the reader or, failing the browser, say so.
TEST_F(EventTimelineUiTest, SingleColumnCardsAndSources) {
    // Set before the page is used, so that the click on the original page further down finds no
    // browser.
    launcher->registered = RecordingUrlLauncher::Answer::no;
    // The first node has known values. The second has unknown ones, which must read as "Media
    // report" and "Key development".
    const NewsEvent event = timelineEvent(
        u"e2"_qs,
        timelineNodes({{.sources = 2, .phase = u"first_report"_qs, .classification = u"analysis"_qs},
                       {.sources = 1, .phase = u"odd"_qs, .classification = u"odd"_qs}}));
    EventTimelineScreen* timeline = show(event, {900, 1400});
    ASSERT_NE(timeline, nullptr);
    EXPECT_FALSE(timeline->wide());
    EXPECT_FALSE(item(u"timelineNodeList"_qs)->isVisible());

    const QList<QQuickItem*> cards = shown(u"timelineCard"_qs);
    ASSERT_EQ(cards.size(), 2);
    EXPECT_DOUBLE_EQ(cards[0]->width(), 780);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(cards[0])->role(), QAccessible::ListItem);
    EXPECT_EQ(name(cards[0]), u"Published · "_qs + timeline->nodes()->card(0).time() +
                                  u", Analysis, First report, Node 0"_qs);
    EXPECT_EQ(name(cards[1]), u"Published · "_qs + timeline->nodes()->card(1).time() +
                                  u", Media report, Key development, Node 1"_qs);

    const QList<QQuickItem*> stories = shown(u"sourceStory"_qs);
    // Two sources and one make three, top to bottom n0s0, n0s1 and n1s0, so index 1 is the second
    // source of Node 0. The name reads "Harbour Post" although the fixture's source is "Harbour
    // Post · Local".
    ASSERT_EQ(stories.size(), 3);
    EXPECT_EQ(name(stories[1]), u"Harbour Post, Story n0s1"_qs);
    click(stories[1]);
    EXPECT_EQ(opened, QStringList{u"n0s1"_qs});

    const QList<QQuickItem*> originals = shown(u"sourceOriginal"_qs);
    ASSERT_EQ(originals.size(), 3);
    EXPECT_EQ(name(originals[2]), u"View original page"_qs);
    click(originals[2]);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !app->navigator()->lastMessage().isEmpty(); }));
    EXPECT_EQ(app->navigator()->lastMessage(),
              u"Reader mode could not be generated. Retry or view the original article."_qs);
    // One query for both clicks together: opening a story in the reader does not ask the launcher.
    ASSERT_EQ(launcher->queried.size(), 1);
}

// The detail pane of an event without nodes says there is nothing to show.
TEST_F(EventTimelineUiTest, AnEventWithoutNodesSaysSo) {
    ASSERT_NE(show(timelineEvent(u"empty"_qs, {}), {1280, 700}), nullptr);
    const QList<QQuickItem*> notes = shown(u"timelineNoNodes"_qs);
    // Exactly one note may be visible, while the detail card still exists as an item and is merely
    // hidden.
    ASSERT_EQ(notes.size(), 1);
    EXPECT_EQ(notes[0]->property("text").toString(), u"No key moments yet"_qs);
    EXPECT_FALSE(item(u"timelineDetailCard"_qs)->isVisible());
}
