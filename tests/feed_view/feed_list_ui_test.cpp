/*
 * Runs the window against a local news server and checks the feed list as a reader meets it:
 * paging at the end, keyboard walking and rows laid out ahead. The fixture serves three linked
 * pages of latest stories before the window is started, and its helpers find the list, its
 * controller and drawn text. Because loading and drawing go on in the event loop, the tests poll
 * with `qWaitFor` rather than look once.
 */
#include "feed_view/feed_view.h"
#include "main/root_fixture.h"
#include "support/news_test_server.h"

#include <QAccessible>
#include <QTest>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace halcyra;
using namespace halcyra::testing;
using nlohmann::json;

namespace {

// A page of `count` stories "<prefix>1".. of the category "other", so that the Today feed lists them
// under "Latest" in page order.
QByteArray storyPage(const std::string& prefix, int count, std::optional<std::string> cursor) {
    // The ids count from 1, so prefix `b` and count 12 end in `b12`, titled `Story b12`, which is
    // the text a test looks for on screen.
    json items = json::array();
    for (int i = 1; i <= count; ++i) {
        const std::string id = prefix + std::to_string(i);
        items.push_back({{"article_id", id},
                         {"source_id", "source"},
                         {"source_name", "Sample Publisher · News"},
                         {"title", "Story " + id},
                         {"category", "other"},
                         {"reader_ready", true},
                         {"published_at", "2026-03-07T08:00:00Z"},
                         {"original_url", "https://publisher.example/" + id}});
    }
    json page = {{"region", "global"},
                 {"reader_gate_version", 1},
                 {"version", "v1"},
                 {"generated_at", "2026-03-07T09:00:00Z"},
                 {"items", items}};
    page["next_cursor"] = cursor ? json(*cursor) : json(nullptr);
    return QByteArray::fromStdString(page.dump());
}

class FeedListUiTest : public RootFixture {
  protected:
    NewsTestServer server;

    // Sets the address and the answers before a test calls `startReady`, so the first load already
    // finds them. The cursors link 12, 12 and 2 latest stories in a chain: `2` leads to
    // `latest-2`, `3` to `latest-3`, which has none. The events index is empty, so no event stands
    // between the stories.
    void SetUp() override {
        deployment.newsServer = server.baseUrl();
        windowSize = QSize(1280, 800);
        server.serve(QStringLiteral("/news/global/feeds/all/top.json"), {.body = storyPage("top", 4, {})});
        server.serve(QStringLiteral("/news/global/feeds/all/latest.json"), {.body = storyPage("a", 12, "2")});
        server.serve(QStringLiteral("/news/global/feeds/all/latest-2.json"),
                     {.body = storyPage("b", 12, "3")});
        server.serve(QStringLiteral("/news/global/feeds/all/latest-3.json"), {.body = storyPage("c", 2, {})});
        server.serve(QStringLiteral("/news/global/events/all/latest.json"),
                     {.body = R"({"region":"global","reader_gate_version":1,"events":[]})"});
    }

    QQuickItem* list() const { return item(QStringLiteral("feedList")); }

    // Null while the view does not exist yet, so the waiting conditions test `feed()` before they
    // use it.
    FeedView* feed() const {
        QQuickItem* view = item(QStringLiteral("feedView"));
        return view ? qobject_cast<FeedView*>(view->property("controller").value<QObject*>()) : nullptr;
    }

    bool listShown() const { return list() && list()->isVisible() && list()->property("count").toInt() > 0; }

    // A shown control whose text is `text`.
    QQuickItem* shownWithText(const QString& text) const {
        // Depth first through the item tree, with an explicit stack. An item without a `text`
        // property gives an empty string and so does not match a non-empty text; children of a
        // hidden item count as hidden themselves.
        QList<QQuickItem*> pending{frame()};
        while (!pending.isEmpty()) {
            QQuickItem* next = pending.takeLast();
            if (next->isVisible() && next->property("text").toString() == text)
                return next;
            pending += next->childItems();
        }
        return nullptr;
    }

    void scrollToEnd() {
        QQuickItem* view = list();
        // The content of a list view does not have to begin at 0, hence `originY`. With origin
        // -100, content 3000, bottom margin 20 and height 700 the end is at 2220. The maximum
        // below keeps a list that already stands further down from being moved back up.
        const double end = view->property("originY").toDouble() + view->property("contentHeight").toDouble() +
                           view->property("bottomMargin").toDouble() - view->height();
        view->setProperty("contentY", std::max(end, view->property("contentY").toDouble()));
    }
};

} // namespace

TEST_F(FeedListUiTest, ScrollingToTheEndAppendsTheNextPage) {
    ASSERT_NO_FATAL_FAILURE(startReady());
    ASSERT_TRUE(QTest::qWaitFor([this] { return listShown() && feed() && !feed()->refreshing(); }));
    const int entriesBefore = list()->property("count").toInt();
    EXPECT_EQ(server.requestCount(QStringLiteral("/news/global/feeds/all/latest-2.json")), 0);

    // Scrolls again at each poll, since the end moves as rows are created and pages arrive. 24 is
    // the 12 stories of the first latest page and the 12 of the second; the top stories are not
    // part of it.
    ASSERT_TRUE(QTest::qWaitFor([this] {
        scrollToEnd();
        return feed()->baseStories().size() >= 24;
    }));
    EXPECT_GT(list()->property("count").toInt(), entriesBefore);
    ASSERT_TRUE(QTest::qWaitFor([this] {
        scrollToEnd();
        return shownWithText(QStringLiteral("Story b12")) != nullptr;
    })) << "the last story of the second page is drawn at the end of the list";
    EXPECT_EQ(server.requestCount(QStringLiteral("/news/global/feeds/all/latest-2.json")), 1);
    EXPECT_TRUE(QTest::qWaitFor([this] {
        return server.requestCount(QStringLiteral("/news/global/feeds/all/latest-3.json")) >= 1;
    })) << "the page after it is fetched in the background";
    // No current row and no highlight: nothing slides towards a row when the rows before it change,
    // so the window is not redrawn while nothing moves.
    EXPECT_EQ(list()->property("currentItem").value<QQuickItem*>(), nullptr);
    EXPECT_EQ(list()->property("highlightItem").value<QQuickItem*>(), nullptr);
}

TEST_F(FeedListUiTest, TabWalksTheStoriesIntoViewAndEnterOpensTheFocusedOne) {
    ASSERT_NO_FATAL_FAILURE(startReady());
    ASSERT_TRUE(QTest::qWaitFor([this] { return listShown() && feed() && !feed()->refreshing(); }));
    QStringList opened;
    feed()->setCallbacks([&opened](const NewsArticle& story) { opened.append(story.title()); }, {});
    QAccessibleInterface* listA11y = QAccessible::queryAccessibleInterface(list());
    ASSERT_NE(listA11y, nullptr);
    EXPECT_EQ(listA11y->role(), QAccessible::List);
    EXPECT_EQ(listA11y->text(QAccessible::Name), u"Headlines"_qs);

    // Walk far enough down the list that it has to scroll; every card reached is a named button
    // that stands inside the visible part of the list.
    QStringList reached;
    // Tab also stops at controls that are no story cards; those are skipped, so 30 presses need
    // only reach 12 cards.
    for (int tab = 0; tab < 30; ++tab) {
        QTest::keyClick(window.get(), Qt::Key_Tab);
        // The position is measured after a frame, once the list had the chance to scroll to the
        // focused card.
        ASSERT_TRUE(waitForFrame());
        QQuickItem* focused = window->activeFocusItem();
        ASSERT_NE(focused, nullptr);
        QAccessibleInterface* a11y = QAccessible::queryAccessibleInterface(focused);
        if (!a11y || a11y->role() != QAccessible::Button ||
            !a11y->text(QAccessible::Name).startsWith(u"Story"))
            continue;
        reached.append(a11y->text(QAccessible::Name));
        const QRectF area = focused->mapRectToItem(list(), focused->boundingRect());
        EXPECT_GE(area.top(), 0) << qPrintable(reached.last());
        EXPECT_LE(area.bottom(), list()->height()) << qPrintable(reached.last());
    }
    ASSERT_GE(reached.size(), 12) << qPrintable(reached.join(u", "));
    EXPECT_GT(list()->property("contentY").toDouble(), list()->property("originY").toDouble());
    EXPECT_EQ(QSet<QString>(reached.begin(), reached.end()).size(), reached.size()) << "each card once";

    // Return and Space each open the card that has focus, the last one reached, so its title is
    // expected twice.
    QTest::keyClick(window.get(), Qt::Key_Return);
    QTest::keyClick(window.get(), Qt::Key_Space);
    EXPECT_EQ(opened, QStringList({reached.last(), reached.last()}));
}

TEST_F(FeedListUiTest, OnceDrawnTheListLaysOutRowsBelowWhatIsShown) {
    ASSERT_NO_FATAL_FAILURE(startReady());
    ASSERT_TRUE(QTest::qWaitFor([this] { return listShown() && feed() && !feed()->refreshing(); }));
    ASSERT_TRUE(QTest::qWaitFor([this] { return list()->property("cacheBuffer").toInt() == 700; }))
        << "the list lays out ahead from the frame after its first";
    // A row made although it begins below the visible part of the list.
    const auto rowBelow = [this] {
        // Rows are placed in content coordinates, so the lower edge is `contentY` plus the height.
        // With `contentY` 0 and height 720, a row starting from 720 up to just before 1420 counts.
        const auto* content = list()->property("contentItem").value<QQuickItem*>();
        const double bottom = list()->property("contentY").toDouble() + list()->height();
        for (const QQuickItem* row : content->childItems())
            if (row->isVisible() && row->y() >= bottom && row->y() < bottom + 700)
                return true;
        return false;
    };
    EXPECT_TRUE(QTest::qWaitFor(rowBelow));
}
