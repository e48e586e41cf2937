/*
 * Tests FeedView with a repository, a ranking engine and a local store behind it, while a local
 * server gives the answers. A test first fills the server or the cache, then makes a view and runs
 * `load`, `loadNext` or `loadEvents`. A call to `load` or `loadNext` already runs up to its first
 * wait, and `runTask` takes it to its end, which lets a test look at the state in between. The
 * view keeps two lists: `baseStories`, which grows page by page, and `displayStories`, the
 * candidates for the lead.
 */
#include "feed_view/feed_view.h"
#include "local_ranking/local_ranking_engine.h"
#include "local_store/local_news_store.h"
#include "main/activity_tracker.h"
#include "news_data/news_repository.h"
#include "support/news_test_server.h"
#include "support/task_result.h"

#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace halcyra;
using namespace halcyra::testing;
using namespace std::chrono_literals;
using nlohmann::json;

namespace {

// Longer than the longest delay served below, 400 ms, so a delayed answer still counts as an
// answer.
constexpr auto timeLimit = 3000ms;

const QString latestPath = QStringLiteral("/news/global/feeds/all/latest.json");
const QString topPath = QStringLiteral("/news/global/feeds/all/top.json");
const QString eventsPath = QStringLiteral("/news/global/events/all/latest.json");

// The next cursor as the repository hands it on: marked with the sequence it continues.
QString feedCursor(const char* serverCursor) {
    return QStringLiteral("feed:") + QLatin1String(serverCursor);
}

QString pagePath(const QString& file) {
    return QStringLiteral("/news/global/feeds/all/%1.json").arg(file);
}

// Stories "id:category" (category "world" when left out).
QByteArray page(const QStringList& stories, std::optional<std::string> cursor = {}) {
    json items = json::array();
    for (const QString& story : stories) {
        // `l2:business` splits into id and category; `a` has one part and falls back to `world`.
        const QStringList parts = story.split(':');
        items.push_back({{"article_id", parts[0].toStdString()},
                         {"source_id", "source-" + parts[0].toStdString()},
                         {"title", "Story " + parts[0].toStdString()},
                         {"category", parts.size() > 1 ? parts[1].toStdString() : "world"},
                         {"reader_ready", true},
                         {"published_at", "2026-03-07T08:00:00Z"},
                         {"original_url", "https://publisher.example/" + parts[0].toStdString()}});
    }
    json document = {{"region", "global"},
                     {"reader_gate_version", 1},
                     {"version", "v1"},
                     {"generated_at", "2026-03-07T09:00:00Z"},
                     {"items", items}};
    document["next_cursor"] = cursor ? json(*cursor) : json(nullptr);
    return QByteArray::fromStdString(document.dump());
}

QByteArray eventsIndex(const QStringList& ids) {
    json events = json::array();
    for (const QString& id : ids) {
        // Each event has one node with one source, matching its `node_count` and `source_count`;
        // `report_count` is only a number and not backed by entries.
        json source = {{"article_id", "src"}, {"title", "t"}, {"reader_ready", true}};
        events.push_back({{"event_id", id.toStdString()},
                          {"title", "Event " + id.toStdString()},
                          {"title_source", "t"},
                          {"ongoing", false},
                          {"started_at", "2026-03-01T00:00:00Z"},
                          {"updated_at", "2026-03-07T08:00:00Z"},
                          {"report_count", 12},
                          {"node_count", 1},
                          {"source_count", 1},
                          {"nodes", json::array({{{"headline", "h"},
                                                  {"classification", "c"},
                                                  {"phase", "p"},
                                                  {"occurred_at", "2026-03-07T08:00:00Z"},
                                                  {"sources", json::array({source})}}})}});
    }
    return QByteArray::fromStdString(
        json{{"region", "global"}, {"reader_gate_version", 1}, {"events", events}}.dump());
}

QStringList ids(const QList<NewsArticle>& stories) {
    QStringList out;
    for (const NewsArticle& story : stories)
        out.append(story.article_id());
    return out;
}

// Owns what a view is built on. Members are destroyed in reverse order, so the ranking engine and
// the repository go before the store they were built with, and the store before its directory.
// Views are local to the tests and therefore gone earlier still.
class FeedViewTest : public ::testing::Test {
  protected:
    QTemporaryDir dir;
    LocalNewsStore store{dir.path()};
    NewsTestServer server;
    std::unique_ptr<NewsRepository> repository;
    std::unique_ptr<LocalRankingEngine> ranking;
    QList<QString> opened;

    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        store.open();
        repository = std::make_unique<NewsRepository>(store, server.baseUrl(), timeLimit);
        ranking = std::make_unique<LocalRankingEngine>(store);
        // Off by default, so the display order follows the served order; the ranking tests turn it
        // on themselves.
        ranking->setEnabled(false);
    }

    std::unique_ptr<FeedView> feed(const QString& category, bool narrow = false) {
        // Both callbacks write into `opened`, events with the prefix `event:`, so one list shows
        // what was opened and in which order. They capture the fixture.
        auto view = std::make_unique<FeedView>(
            *repository, *ranking, QStringLiteral("en"), category,
            [this](const NewsArticle& story) { opened.append(story.article_id()); },
            [this](const NewsEvent& event) { opened.append(QStringLiteral("event:") + event.event_id()); },
            narrow, &store);
        view->setWindowWidth(1280);
        return view;
    }

    void cache(const QString& file, const QByteArray& body) {
        // Stored under the key the repository reads: file name `latest` becomes
        // `global/all/latest`, without the server path or `.json`.
        store.cachePage(QStringLiteral("global/all/") + file, QString::fromUtf8(body));
    }

    // Waits until the server has been asked for `path` `count` times.
    bool waitForRequests(const QString& path, int count = 1) {
        // Met by at least `count` requests; a test that forbids further ones compares
        // `requestCount` exactly afterwards.
        return QTest::qWaitFor([&] { return server.requestCount(path) >= count; }, 3000);
    }
};

} // namespace

TEST_F(FeedViewTest, ShowsTheCachedCopyAtOnceThenTheNetworkPage) {
    cache(QStringLiteral("latest"), page({"c1", "c2"}, "2"));
    cache(QStringLiteral("top"), page({"t1"}));
    server.serve(latestPath, {.body = page({"n1", "n2", "n3"}, "9"), .delay = 200ms});
    server.serve(topPath, {.body = page({"n3", "n1"})});
    auto view = feed(QStringLiteral("top"));

    // Runs up to the first wait for the network and returns. No event loop turns before the checks
    // below, so they see the cached lists only.
    auto load = view->load();
    // Before any answer: the cached lists, no ranking.
    EXPECT_FALSE(view->loading());
    EXPECT_TRUE(view->fromCache());
    EXPECT_EQ(ids(view->baseStories()), (QStringList{"c1", "c2"}));
    // With a cached top page the display list is that page alone, whereas the network result joins
    // top and latest.
    EXPECT_EQ(ids(view->displayStories()), QStringList{"t1"});
    EXPECT_EQ(view->nextCursor(), feedCursor("2"));
    EXPECT_EQ(view->screen(), FeedDrawing::List);
    EXPECT_EQ(view->footer(), FeedDrawing::OfflineNotice);

    ASSERT_TRUE(runTask(std::move(load)).succeeded());
    EXPECT_FALSE(view->fromCache());
    EXPECT_EQ(ids(view->baseStories()), (QStringList{"n1", "n2", "n3"}));
    EXPECT_EQ(ids(view->displayStories()), (QStringList{"n3", "n1", "n1", "n2", "n3"}))
        << "without personalization the candidates are top followed by latest, unchanged";
    EXPECT_EQ(view->nextCursor(), feedCursor("9"));
    EXPECT_EQ(view->footer(), FeedDrawing::NoFooter);
    // The model counts the footer as a row too, so the two sizes agree only while there is
    // `NoFooter`.
    EXPECT_EQ(view->entries()->rowCount(), view->entryList().size());
}

TEST_F(FeedViewTest, OfflineTheCachedCopyStaysWithItsNotice) {
    cache(QStringLiteral("latest"), page({"c1", "c2"}));
    server.serve(latestPath, {.status = 503});
    server.serve(topPath, {.status = 503});
    auto view = feed(QStringLiteral("top"));

    ASSERT_TRUE(runTask(view->load()).succeeded());
    // A failed request with a usable cached copy is no error; only the notice tells the reader.
    EXPECT_FALSE(view->loadError());
    EXPECT_TRUE(view->fromCache());
    EXPECT_EQ(ids(view->displayStories()), (QStringList{"c1", "c2", "c1", "c2"}))
        << "no top page: the latest page leads, followed by itself";
    EXPECT_EQ(view->entryList().first().stories.size(), 2) << "each story once in the lead block";
    EXPECT_EQ(view->footer(), FeedDrawing::OfflineNotice);
}

TEST_F(FeedViewTest, ErrorAndEmptyStates) {
    server.serve(pagePath("science"), {.status = 500});
    auto failing = feed(QStringLiteral("science"));
    EXPECT_EQ(failing->screen(), FeedDrawing::Skeleton);
    ASSERT_TRUE(runTask(failing->load()).succeeded());
    EXPECT_FALSE(failing->loading());
    // A 500 with nothing cached leaves no page to show, so the error takes the screen.
    EXPECT_EQ(failing->loadError(), "No CDN index or saved index");
    EXPECT_EQ(failing->screen(), FeedDrawing::Error);

    // The retry succeeds with a page without stories.
    server.serve(pagePath("science"), {.body = page({})});
    ASSERT_TRUE(runTask(failing->load()).succeeded());
    EXPECT_FALSE(failing->loadError());
    EXPECT_EQ(failing->screen(), FeedDrawing::Empty);
}

TEST_F(FeedViewTest, AFailedRefreshKeepsTheListsAndShowsTheError) {
    server.serve(pagePath("health"), {.body = page({"h1", "h2"})});
    auto view = feed(QStringLiteral("health"));
    ASSERT_TRUE(runTask(view->load()).succeeded());
    // The cached copy cannot be read back any more, and the network fails.
    store.cachePage(QStringLiteral("global/all/health"), QStringLiteral("{\"region\":\"cn\"}"));
    server.serve(pagePath("health"), {.status = 503});

    ASSERT_TRUE(runTask(view->load()).succeeded());
    // The message comes from the cached copy, whose region `cn` does not fit the feed, and not
    // from the 503.
    EXPECT_EQ(view->loadError(), "News index region mismatch");
    EXPECT_EQ(view->screen(), FeedDrawing::Error);
    // The screen shows the error, yet the lists of the first load are kept underneath.
    EXPECT_EQ(ids(view->baseStories()), (QStringList{"h1", "h2"}));
}

TEST_F(FeedViewTest, PersonalizedTodayRanksTheCandidatesButNotTheSections) {
    ranking->setEnabled(true);
    ranking->dislike(NewsArticle({.article_id = QStringLiteral("t1")}));
    server.serve(latestPath, {.body = page({"t1", "l1", "l2:business", "l3:business"})});
    server.serve(topPath, {.body = page({"t1", "t2"})});
    auto view = feed(QStringLiteral("top"));

    ASSERT_TRUE(runTask(view->load()).succeeded());
    // The dislike removes `t1` from the candidates even though the top page lists it first. The
    // latest list is not ranked and keeps it, once.
    EXPECT_FALSE(ids(view->displayStories()).contains("t1"));
    EXPECT_EQ(ids(view->baseStories()).count("t1"), 1);
    EXPECT_NE(view->entryList().first().stories.first().article_id(), "t1");
}

TEST_F(FeedViewTest, CategoryFeedsPageThroughTheirOwnIndexUnranked) {
    ranking->setEnabled(true);
    ranking->dislike(NewsArticle({.article_id = QStringLiteral("s1")}));
    server.serve(pagePath("sports"), {.body = page({"s1:sports", "s2:sports"}, "2")});
    auto view = feed(QStringLiteral("sports"));

    ASSERT_TRUE(runTask(view->load()).succeeded());
    EXPECT_EQ(view->feedKey(), "sports");
    // `s1` is disliked and ranking is on, but a category keeps the order of its index, `s1` first.
    EXPECT_EQ(ids(view->displayStories()), (QStringList{"s1", "s2"}));
    EXPECT_EQ(server.requestCount(topPath), 0);
}

TEST_F(FeedViewTest, NextPageAppendsNewStoriesOnceAndWarmsTheFollowingPage) {
    server.serve(pagePath("world"), {.body = page({"a", "b"}, "2")});
    // `b` and `a` are already listed and `c` occurs twice, so only one `c` and `d` are new.
    server.serve(pagePath("world-2"), {.body = page({"b", "c", "c", "a", "d"}, "3")});
    server.serve(pagePath("world-3"), {.body = page({"e"})});
    auto view = feed(QStringLiteral("world"));
    ASSERT_TRUE(runTask(view->load()).succeeded());

    auto next = view->loadNext();
    EXPECT_TRUE(view->loadingMore());
    EXPECT_EQ(view->footer(), FeedDrawing::LoadingMore);
    ASSERT_TRUE(runTask(std::move(next)).succeeded());
    EXPECT_FALSE(view->loadingMore());
    EXPECT_EQ(ids(view->baseStories()), (QStringList{"a", "b", "c", "d"}));
    // Later pages extend `baseStories` alone; the display list stays at the first page.
    EXPECT_EQ(ids(view->displayStories()), (QStringList{"a", "b"}));
    EXPECT_EQ(view->nextCursor(), feedCursor("3"));
    // The test never asks for this page; the finished next page fetched it ahead by its cursor
    // `3`. The request shows first, the stored copy only after the answer.
    ASSERT_TRUE(waitForRequests(pagePath("world-3")));
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return store.cachedPage(QStringLiteral("global/all/world-3")).has_value();
    })) << "the prefetched page is in the local index cache";
    EXPECT_EQ(ids(view->baseStories()), (QStringList{"a", "b", "c", "d"})) << "the prefetch is not shown";
}

TEST_F(FeedViewTest, AFailedNextPageKeepsTheListAndItsCursor) {
    server.serve(pagePath("world"), {.body = page({"a"}, "2")});
    server.serve(pagePath("world-2"), {.status = 502});
    auto view = feed(QStringLiteral("world"));
    ASSERT_TRUE(runTask(view->load()).succeeded());

    ASSERT_TRUE(runTask(view->loadNext()).succeeded());
    EXPECT_EQ(ids(view->baseStories()), QStringList{"a"});
    // The cursor is kept, so a later attempt asks for the same page again.
    EXPECT_EQ(view->nextCursor(), feedCursor("2"));
    EXPECT_FALSE(view->loadingMore());
    EXPECT_FALSE(view->loadError());
}

TEST_F(FeedViewTest, ScrollingNearTheEndStartsOneNextPage) {
    server.serve(pagePath("world"), {.body = page({"a"}, "2")});
    server.serve(pagePath("world-2"), {.body = page({"b"}), .delay = 100ms});
    auto view = feed(QStringLiteral("world"));
    ASSERT_TRUE(runTask(view->load()).succeeded());

    // The limit is exclusive: 700 starts nothing and 699 starts the page. The calls with 10 and 0
    // come while it is loading and must not start another, hence one request in all.
    view->onScroll(700);
    EXPECT_FALSE(view->loadingMore());
    view->onScroll(699);
    view->onScroll(10);
    view->onScroll(0);
    EXPECT_TRUE(view->loadingMore());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view->loadingMore(); }));
    EXPECT_EQ(server.requestCount(pagePath("world-2")), 1);
    EXPECT_EQ(ids(view->baseStories()), (QStringList{"a", "b"}));

    view->onScroll(0); // no cursor left
    EXPECT_FALSE(view->loadingMore());
}

TEST_F(FeedViewTest, ARefreshDuringANextPageDropsThePageOfTheOldList) {
    server.serve(pagePath("world"), {.body = page({"a", "b"}, "2")});
    server.serve(pagePath("world-2"), {.body = page({"c", "d"}, "3"), .delay = 400ms});
    server.serve(pagePath("world-3"), {.body = page({"e"})});
    auto view = feed(QStringLiteral("world"));
    ASSERT_TRUE(runTask(view->load()).succeeded());

    // The task is kept unfinished on purpose. Its answer takes 400 ms, time enough to complete a
    // refresh in between.
    auto next = view->loadNext();
    ASSERT_TRUE(waitForRequests(pagePath("world-2")));
    // Meanwhile the first page has moved on: "c" is now on it.
    server.serve(pagePath("world"), {.body = page({"x", "c", "a"}, "2")});
    ASSERT_TRUE(runTask(view->load()).succeeded());
    EXPECT_TRUE(view->loadingMore()) << "the old next page is still on its way";
    // Scrolled to the end with the old page still loading: the new list has a cursor, but no
    // second request may go out.
    view->onScroll(0);
    ASSERT_TRUE(runTask(std::move(next)).succeeded());

    // `c` and `d` continued the list of `a` and `b`, which has been replaced, so neither is
    // appended, and cursor `3` is not taken over.
    EXPECT_EQ(ids(view->baseStories()), (QStringList{"x", "c", "a"}));
    EXPECT_EQ(view->nextCursor(), feedCursor("2")) << "the new list continues from its own cursor";
    EXPECT_FALSE(view->loadingMore());
    EXPECT_EQ(server.requestCount(pagePath("world-2")), 1) << "no second next page while the first ran";

    // The next scroll brings the second page after the new first page, each story once.
    ASSERT_TRUE(runTask(view->loadNext()).succeeded());
    // The same second page is read again: `c` is already on the new first page, so only `d` is
    // added.
    EXPECT_EQ(ids(view->baseStories()), (QStringList{"x", "c", "a", "d"}));
}

TEST_F(FeedViewTest, ANextPageThatLandsBeforeTheRefreshIsReplacedByIt) {
    server.serve(pagePath("world"), {.body = page({"a"}, "2")});
    server.serve(pagePath("world-2"), {.body = page({"b"})});
    auto view = feed(QStringLiteral("world"));
    ASSERT_TRUE(runTask(view->load()).succeeded());

    // The refresh is started first but answers after 300 ms, so the next page lands in the old
    // list meanwhile.
    server.serve(pagePath("world"), {.body = page({"new", "a"}, "2"), .delay = 300ms});
    auto refresh = view->load();
    ASSERT_TRUE(runTask(view->loadNext()).succeeded());
    EXPECT_EQ(ids(view->baseStories()), (QStringList{"a", "b"}));
    ASSERT_TRUE(runTask(std::move(refresh)).succeeded());
    // The refresh replaces the list as a whole: `b` disappears and the cursor goes back to `2`,
    // from where it can be loaded again.
    EXPECT_EQ(ids(view->baseStories()), (QStringList{"new", "a"}));
    EXPECT_EQ(view->nextCursor(), feedCursor("2"));
}

TEST_F(FeedViewTest, EventsFeedTheTeaserAndTheirFailureIsSilent) {
    server.serve(latestPath, {.body = page({"a", "b"})});
    server.serve(topPath, {.body = page({"a"})});
    server.serve(eventsPath, {.body = eventsIndex({"e1", "e2"})});
    auto view = feed(QStringLiteral("top"));
    view->start();
    // `start` sets off the stories and the events together, so both have to be waited for.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view->refreshing() && view->feedEvents().size() == 2; }));
    ASSERT_GE(view->entryList().size(), 2);
    // The teaser stands right behind the lead block and takes the first event.
    EXPECT_EQ(view->entryList()[1].kind, FeedEntry::Kind::event);
    EXPECT_EQ(view->entryList()[1].event->event_id(), "e1");

    server.serve(eventsPath, {.status = 503});
    ASSERT_TRUE(runTask(view->loadEvents()).succeeded());
    EXPECT_EQ(view->feedEvents().size(), 2) << "the previous events stay";
}

TEST_F(FeedViewTest, WidthAndColumnChangesRedrawWithoutReloading) {
    server.serve(pagePath("culture"), {.body = page({"a:culture", "b:culture", "c:culture", "d:culture"})});
    auto view = feed(QStringLiteral("culture"));
    ASSERT_TRUE(runTask(view->load()).succeeded());
    FeedEntryModel* model = view->entries();
    // Reads through the model fetched before the changes, so the same object has to show the new
    // controls.
    const auto controlAt = [model](int row) {
        return model->data(model->index(row), FeedEntryModel::ControlRole).toInt();
    };
    EXPECT_EQ(controlAt(1), FeedDrawing::HeadlineCard);
    EXPECT_EQ(controlAt(2), FeedDrawing::StoryMosaic);

    // A reset would make an attached list rebuild its rows, so a new width must not cause one.
    int resets = 0;
    QObject::connect(model, &QAbstractItemModel::modelReset, [&resets] { ++resets; });
    view->setNarrow(true);
    view->setWindowWidth(500);
    EXPECT_EQ(controlAt(1), FeedDrawing::ArticleTile);
    EXPECT_EQ(controlAt(2), FeedDrawing::TileColumn);
    EXPECT_EQ(resets, 0);
    EXPECT_EQ(server.requestCount(pagePath("culture")), 1);
}

TEST_F(FeedViewTest, TapsOpenTheirStoryOrEvent) {
    server.serve(latestPath, {.body = page({"a", "b", "c"})});
    server.serve(topPath, {.body = page({"a"})});
    server.serve(eventsPath, {.body = eventsIndex({"e1"})});
    auto view = feed(QStringLiteral("top"));
    ASSERT_TRUE(runTask(view->load()).succeeded());
    ASSERT_TRUE(runTask(view->loadEvents()).succeeded());

    // Entry 0 is the lead block and its story 1 is `b`, as `a` is listed once although both pages
    // carry it. Entry 1 is the event teaser.
    view->openStory(0, 1);
    view->openEvent(1);
    view->openStory(0, 9); // out of range: nothing
    view->openStory(99, 0);
    EXPECT_EQ(opened, (QStringList{"b", "event:e1"}));
}

TEST_F(FeedViewTest, CompletionsAfterTheFeedIsGoneChangeNothing) {
    server.serve(latestPath, {.body = page({"a"}), .delay = 150ms});
    server.serve(topPath, {.body = page({"a"})});
    server.serve(eventsPath, {.body = eventsIndex({"e1"}), .delay = 150ms});
    auto view = feed(QStringLiteral("top"));
    view->start();
    // Destroyed with the requests still unanswered: the latest page takes 150 ms and the test has
    // run no event loop since `start`.
    view.reset();
    EXPECT_FALSE(ActivityTracker::instance().busy()) << "a destroyed feed holds nobody up";

    // A request made after the feed's own ones is answered after them.
    ASSERT_TRUE(runTask(repository->page(QStringLiteral("en"), QStringLiteral("latest"))).succeeded());
    // The top page is asked for only after the latest one has answered. By then the view is gone
    // and its load no longer goes on, so the count stays 0.
    EXPECT_EQ(server.requestCount(topPath), 0) << "the load stopped at the first wait";
}

TEST_F(FeedViewTest, APullFarEnoughRefreshesAndTheIndicatorStaysUntilItEnds) {
    server.serve(pagePath("world"), {.body = page({"a"})});
    auto view = feed(QStringLiteral("world"));
    ASSERT_TRUE(runTask(view->load()).succeeded());
    server.serve(pagePath("world"), {.body = page({"b", "a"}), .delay = 150ms});

    // One short of the distance does nothing; the distance itself starts a refresh.
    view->pullReleased(FeedView::pullRefreshDistance - 1);
    EXPECT_FALSE(view->refreshing());
    view->pullReleased(FeedView::pullRefreshDistance);
    EXPECT_TRUE(view->pullRefreshing());
    // Ignored while a refresh runs, so the count at the end is 2: the first load and one pull.
    view->pullReleased(200); // already refreshing
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view->pullRefreshing(); }));
    EXPECT_FALSE(view->refreshing());
    EXPECT_EQ(ids(view->baseStories()), (QStringList{"b", "a"}));
    EXPECT_EQ(server.requestCount(pagePath("world")), 2);
}
