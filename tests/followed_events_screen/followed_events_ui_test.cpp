/*
 * Checks the followed events page as it appears in the running app: its texts, the order of its
 * rows, their accessible role and name, and the refresh when the page is uncovered. show() starts
 * the app if needed, pushes the screen on the navigator and waits until the page is visible and
 * loaded. rows() then reads the visible rows from the item tree. A test that needs stored events
 * calls startReady() itself, because the store belongs to the app and must be filled before
 * show().
 */
#include "followed_events_screen/followed_events_screen.h"
#include "main/news_navigator.h"
#include "main/root_fixture.h"
#include "news_data/news_event.h"

#include <QAccessible>
#include <QTest>
#include <gtest/gtest.h>

using namespace halcyra;

namespace {

class FollowedEventsUiTest : public RootFixture {
  protected:
    FollowedEventsScreen* show() {
        // A test may already have started the app to fill its store, and that app must be kept.
        if (!app)
            startReady();
        // A fatal failure inside startReady() only leaves that function, so it has to be looked
        // for here. Callers get null and must check for it.
        if (HasFatalFailure())
            return nullptr;
        // The pointer is returned as well as pushed, so a test can compare the model with what is
        // on the page.
        auto* followed =
            new FollowedEventsScreen({app->store(), *app->repository(), *app->navigator(),
                                      [this](const NewsEvent& event) { opened.append(event); }, u"en"_qs});
        app->navigator()->push(u"FollowedEventsScreen"_qs, followed);
        // A visible page is not enough, as its list may still be loading.
        EXPECT_TRUE(QTest::qWaitFor([&] {
            QQuickItem* page = item(u"followedEventsScreen"_qs);
            return page && page->isVisible() && !followed->loading();
        }));
        EXPECT_TRUE(waitForFrame());
        return followed;
    }

    // Walks the item tree under frame() with a list of items still to visit. The last one is taken
    // first, so the rows are not found in screen order.
    QList<QQuickItem*> rows() const {
        QList<QQuickItem*> found;
        QList<QQuickItem*> pending{frame()};
        while (!pending.isEmpty()) {
            QQuickItem* next = pending.takeLast();
            if (next->isVisible() && next->objectName() == u"followedEventRow"_qs)
                found.append(next);
            pending += next->childItems();
        }
        // Scene coordinates are used because an item's own y is relative to its parent. The
        // topmost row comes first.
        std::sort(found.begin(), found.end(),
                  [](QQuickItem* a, QQuickItem* b) { return a->mapToScene({}).y() < b->mapToScene({}).y(); });
        return found;
    }

    QList<NewsEvent> opened;
};

} // namespace

TEST_F(FollowedEventsUiTest, EmptyListSaysSo) {
    ASSERT_NE(show(), nullptr);
    QQuickItem* empty = item(u"noFollowedEvents"_qs);
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->isVisible());
    EXPECT_EQ(empty->property("text").toString(), u"No followed events yet"_qs);
    EXPECT_EQ(item(u"followedBarTitle"_qs)->property("text").toString(), u"Followed events"_qs);
    EXPECT_TRUE(rows().isEmpty());
}

// Rows are list items named by the stored title, newest first; the list is read again when the page
// is on top again.
TEST_F(FollowedEventsUiTest, RowsNewestFirstAndReadAgainWhenBackOnTop) {
    startReady();
    ASSERT_FALSE(HasFatalFailure());
    LocalNewsStore& store = app->store();
    store.setEventFollow(NewsEvent({.event_id = u"a"_qs, .title = u"Tidal barrier"_qs}), u"en"_qs, true);
    // This test sets no clock on the store, so the pause is there to give the two follows
    // different times and the list a definite order.
    QTest::qWait(5);
    store.setEventFollow(NewsEvent({.event_id = u"b"_qs, .title = u"River data pact"_qs}), u"en"_qs, true);
    FollowedEventsScreen* followed = show();
    ASSERT_NE(followed, nullptr);
    QList<QQuickItem*> shown = rows();
    ASSERT_EQ(shown.size(), 2);
    // Row 0 must be "b", the event followed last.
    QAccessibleInterface* first = QAccessible::queryAccessibleInterface(shown[0]);
    EXPECT_EQ(first->role(), QAccessible::ListItem);
    EXPECT_EQ(first->text(QAccessible::Name), u"River data pact"_qs);
    EXPECT_FALSE(item(u"noFollowedEvents"_qs)->isVisible());

    // A page above it unfollows an event; when it is gone the list shows the change.
    auto* above = new QObject;
    // Covers the list with another page, so that closing it later puts the list back on top.
    app->navigator()->push(u"PendingScreen"_qs, above);
    ASSERT_TRUE(QTest::qWaitFor([&] { return item(u"pendingScreen"_qs) != nullptr; }));
    // The id is enough to unfollow. The store is changed directly and the test never calls
    // reload().
    store.setEventFollow(NewsEvent({.event_id = u"b"_qs}), u"en"_qs, false);
    app->navigator()->close(above);
    // Waits for the rows on the page to change, and only then is the model compared with them.
    EXPECT_TRUE(QTest::qWaitFor([&] { return rows().size() == 1; }));
    EXPECT_EQ(followed->events()->row(0).event_id, u"a"_qs);
}
