/*
 * Drives NewsRepository against local test servers and a real store in a temporary directory. A
 * request goes to the network first, then to the cached document, and for the first Simplified
 * Chinese feed pages to a built-in page; the tests break one stage at a time and look at
 * fromCache, the returned ids and the stored text to see which stage answered. With a region set,
 * pages are cut from the search index before the category feed is tried. Later tests cover events,
 * online search and the offline search over cached documents.
 */
#include "local_store/local_news_store.h"
#include "main/app_limits.h"
#include "news_data/news_data_error.h"
#include "news_data/news_repository.h"
#include "support/local_http_server.h"
#include "support/news_test_server.h"
#include "support/task_result.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <SQLiteCpp/Database.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <limits>

using namespace halcyra;
using namespace halcyra::testing;
using namespace std::chrono_literals;
using nlohmann::json;

namespace {

// Generous, so that a loaded machine never turns a prompt answer into a time-out.
constexpr auto timeLimit = 3000ms;

// A null country leaves the key out instead of writing a JSON null. The id is also part of the
// title, so offline searches for "story" or for an id find the article.
json story(const std::string& id, const char* country = "JP", const char* category = "world",
           const std::string& published = "2026-03-07T08:00:00Z") {
    json item = {{"article_id", id},
                 {"title", "Story " + id},
                 {"summary", "Summary"},
                 {"category", category},
                 {"reader_ready", true},
                 {"published_at", published},
                 {"original_url", "https://publisher.example/" + id}};
    if (country)
        item["country_or_region"] = country;
    return item;
}

// Carries the two marks that the repository demands, region "global" and reader_gate_version 1;
// tests spoil a copy to have it refused. A call such as document({story("a")}) gives a list with
// one article, as nlohmann turns the braces into an array.
json document(json items = json::array()) {
    return {{"region", "global"},     {"reader_gate_version", 1},
            {"version", "v7"},        {"generated_at", "2026-03-07T09:00:00Z"},
            {"next_cursor", nullptr}, {"items", std::move(items)}};
}

QByteArray text(const json& value) {
    return QByteArray::fromStdString(value.dump());
}

QStringList ids(const QList<NewsArticle>& articles) {
    QStringList out;
    for (const NewsArticle& a : articles)
        out.append(a.article_id());
    return out;
}

QStringList ids(const NewsPage& page) {
    return ids(page.items());
}

// The language part is "all" because that is what a new repository uses, even though the tests
// pass "en" as the language of the interface.
const QString topPath = QStringLiteral("/news/global/feeds/all/top.json");
const QString searchPath = QStringLiteral("/news/global/search/all/latest.json");
const QString eventsPath = QStringLiteral("/news/global/events/all/latest.json");

// Members are destroyed in reverse order, so the repository goes first, then the server and the
// store it works with, and the directory last. Tests that replace the repository with one for
// another server or time limit keep the same store.
class NewsRepositoryTest : public ::testing::Test {
  protected:
    QTemporaryDir dir;
    LocalNewsStore store{dir.path()};
    NewsTestServer server;
    std::unique_ptr<NewsRepository> repository;

    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        store.open();
        repository = std::make_unique<NewsRepository>(store, server.baseUrl(), timeLimit);
    }

    TaskResult<NewsRepository::PageResult> page(const QString& category, std::optional<QString> cursor = {},
                                                const QString& ui = QStringLiteral("en")) {
        return runTask(repository->page(ui, category, std::move(cursor)));
    }
    TaskResult<QList<NewsEvent>> events() { return runTask(repository->events(QStringLiteral("en"))); }
    TaskResult<QList<NewsArticle>> search(const QString& query) {
        return runTask(repository->search(QStringLiteral("en"), query));
    }
    // Writes straight into the store, past the repository's checks, so a test can also plant
    // documents that the repository would refuse to save.
    void cache(const QString& key, const json& value) {
        store.cachePage(key, QString::fromStdString(value.dump()));
    }
    void fail(const QString& path, int status = 503) { server.serve(path, {.body = "{}", .status = status}); }
};

} // namespace

TEST_F(NewsRepositoryTest, FetchesAFeedPageAndCachesIt) {
    json items = {story("a1"), story("a2")};
    // a2 is dropped from the returned page but stays in the cache, which keeps the body as it was
    // received and not the filtered page.
    items[1]["reader_ready"] = false;
    const QByteArray body = text(document(items));
    server.serve(topPath, {.body = body});

    const auto result = page(QStringLiteral("top"));
    ASSERT_TRUE(result.value) << result.errorText().toStdString();
    EXPECT_FALSE(result.value->fromCache);
    EXPECT_EQ(ids(result.value->page), QStringList{"a1"});
    EXPECT_EQ(result.value->page.version(), "v7");
    EXPECT_EQ(store.cachedPage(QStringLiteral("global/all/top")), QString::fromUtf8(body));
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(server.requests()[0].accept, "application/json");
}

TEST_F(NewsRepositoryTest, AddressesFollowTheLanguageAndTheCursor) {
    // follow_ui takes the language of the interface, while a fixed choice ignores it. A cursor is
    // joined to the category with a hyphen: world with cursor 3 is fetched from
    // feeds/all/world-3.json and saved under global/all/world-3.
    const struct {
        const char* contentLanguage;
        const char* ui;
        const char* category;
        std::optional<QString> cursor;
        QString path;
        QString key;
    } cases[] = {
        {"follow_ui", "de", "top", {}, "/news/global/feeds/de/top.json", "global/de/top"},
        {"all", "de", "world", "3", "/news/global/feeds/all/world-3.json", "global/all/world-3"},
        {"ja", "ko", "science", {}, "/news/global/feeds/ja/science.json", "global/ja/science"},
        {"zh-Hans", "en", "latest", "2", "/news/global/feeds/zh-Hans/latest-2.json",
         "global/zh-Hans/latest-2"},
    };
    for (const auto& c : cases) {
        repository->setContentLanguage(c.contentLanguage);
        EXPECT_EQ(repository->effectiveLanguage(c.ui),
                  QString(c.contentLanguage) == "follow_ui" ? c.ui : c.contentLanguage);
        server.serve(c.path, {.body = text(document({story("x")}))});
        const auto result = page(c.category, c.cursor, c.ui);
        ASSERT_TRUE(result.value) << c.path.toStdString() << ": " << result.errorText().toStdString();
        EXPECT_FALSE(result.value->fromCache);
        EXPECT_TRUE(store.cachedPage(c.key)) << c.key.toStdString();
    }
}

TEST_F(NewsRepositoryTest, OnlyStatus200CountsAsSuccess) {
    // The cached story tells the two sources apart. The server sends a good document with each
    // status, so a repository that accepted 201 or 203 would show "fresh".
    cache("global/all/top", document({story("cached")}));
    for (int status : {201, 203, 204, 304, 404, 500}) {
        server.serve(topPath, {.body = text(document({story("fresh")})), .status = status});
        const auto result = page(QStringLiteral("top"));
        ASSERT_TRUE(result.value) << status;
        EXPECT_TRUE(result.value->fromCache) << status;
        EXPECT_EQ(ids(result.value->page), QStringList{"cached"}) << status;
    }
}

TEST_F(NewsRepositoryTest, TheTimeLimitCoversTheWholeExchangeAndLateAnswersAreIgnored) {
    constexpr auto shortLimit = 300ms;
    constexpr auto late = 1500ms;
    // The limit of 300 ms lies well below the delay of 1500 ms, so a result that arrives before
    // the delay is over proves that the limit, or the broken body, ended the request and not the
    // late answer.
    repository = std::make_unique<NewsRepository>(store, server.baseUrl(), shortLimit);
    const json cached = document({story("cached")});
    cache("global/all/top", cached);
    const struct {
        const char* name;
        NewsTestServer::Reply reply;
    } cases[] = {
        {"late answer", {.body = text(document({story("late")})), .delay = late}},
        {"late body",
         {.body = text(document({story("late")})),
          .delay = late,
          .delivery = NewsTestServer::Delivery::lateBody}},
        {"truncated body",
         {.body = text(document({story("cut")})), .delivery = NewsTestServer::Delivery::truncated}},
        {"no answer", {.delivery = NewsTestServer::Delivery::never}},
    };
    for (const auto& c : cases) {
        server.serve(topPath, c.reply);
        QElapsedTimer clock;
        clock.start();
        const auto result = page(QStringLiteral("top"));
        ASSERT_TRUE(result.value) << c.name;
        EXPECT_TRUE(result.value->fromCache) << c.name;
        EXPECT_EQ(ids(result.value->page), QStringList{"cached"}) << c.name;
        EXPECT_LT(clock.elapsed(), late.count()) << c.name;
    }
    // Once the late answers have gone out, nothing of them has reached the cache.
    QElapsedTimer waited;
    waited.start();
    // Three of the four replies go out in the end; the one marked never does not. No task is being
    // awaited here, so the events are run by hand, for ten seconds at most.
    while (server.answeredCount() < 3 && waited.elapsed() < 10'000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // One more pass, so that whatever the last answer left waiting can reach the client before the
    // cache is compared.
    QCoreApplication::processEvents();
    EXPECT_EQ(server.answeredCount(), 3);
    EXPECT_EQ(store.cachedPage(QStringLiteral("global/all/top")), QString::fromStdString(cached.dump()));
}

TEST_F(NewsRepositoryTest, ALargeDocumentIsUsedButNotCached) {
    json items = json::array();
    for (int i = 0; i < 10000; ++i)
        items.push_back(story("big-" + std::to_string(i)));
    const QByteArray body = text(document(items));
    // Guards the test's own premise: should the cache limit grow past this body, the test stops
    // here instead of failing further down for an unclear reason.
    ASSERT_GT(body.size(), LocalNewsStore::indexMaxBodyBytes);
    server.serve(topPath, {.body = body});
    const auto result = page(QStringLiteral("top"));
    ASSERT_TRUE(result.value);
    EXPECT_FALSE(result.value->fromCache);
    EXPECT_EQ(result.value->page.items().size(), 10000);
    EXPECT_FALSE(store.cachedPage(QStringLiteral("global/all/top")));
}

TEST_F(NewsRepositoryTest, BootstrapPagesServeTheFirstSimplifiedChinesePageOnly) {
    repository = std::make_unique<NewsRepository>(store, QString(), timeLimit); // no server
    repository->setContentLanguage("zh-Hans");
    for (const char* category : {"latest", "top", "world", "local", "business", "technology", "science",
                                 "society", "culture", "entertainment", "sports", "health"}) {
        const auto result = page(category);
        ASSERT_TRUE(result.value) << category << ": " << result.errorText().toStdString();
        // Built-in pages are reported as cached, so a caller cannot tell them from saved ones by
        // this flag.
        EXPECT_TRUE(result.value->fromCache);
        ASSERT_FALSE(result.value->page.items().isEmpty()) << category;
        EXPECT_EQ(result.value->page.items().front().language(), "zh-Hans");
    }
    // There is a built-in page for the start of a category only. A cursor, or another content
    // language as below, leaves nothing to fall back on.
    const auto withCursor = page(QStringLiteral("top"), QStringLiteral("2"));
    EXPECT_TRUE(withCursor.errorAs<NewsUnavailableError>().has_value());
    EXPECT_EQ(withCursor.errorText(), "No CDN index or saved index");

    repository->setContentLanguage("en");
    EXPECT_EQ(page(QStringLiteral("top")).errorText(), "No CDN index or saved index");
}

TEST_F(NewsRepositoryTest, ANetworkFailureFallsBackToTheBootstrapPage) {
    repository->setContentLanguage("zh-Hans");
    // Unlike the test above, a server is present and answers with an error, and nothing has been
    // saved for this category.
    fail("/news/global/feeds/zh-Hans/sports.json", 500);
    const auto result = page(QStringLiteral("sports"));
    ASSERT_TRUE(result.value);
    EXPECT_TRUE(result.value->fromCache);
    EXPECT_FALSE(result.value->page.items().isEmpty());
}

TEST_F(NewsRepositoryTest, DocumentsWithoutTheAdmissionMarksAreRefused) {
    const struct {
        const char* name;
        std::function<void(json&)> change;
        QString message;
    } cases[] = {
        {"region cn", [](json& d) { d["region"] = "cn"; }, "News index region mismatch"},
        {"region missing", [](json& d) { d.erase("region"); }, "News index region mismatch"},
        {"region not text", [](json& d) { d["region"] = 1; }, "News index region mismatch"},
        {"gate 2", [](json& d) { d["reader_gate_version"] = 2; }, "News index missing Reader admission"},
        {"gate text", [](json& d) { d["reader_gate_version"] = "1"; }, "News index missing Reader admission"},
        {"gate true", [](json& d) { d["reader_gate_version"] = true; },
         "News index missing Reader admission"},
        {"gate missing", [](json& d) { d.erase("reader_gate_version"); },
         "News index missing Reader admission"},
    };
    // Each case is tried twice, because the source decides how a refusal shows. A refused network
    // document counts as a failed fetch, so with an empty cache the general message appears. A
    // refused cached document is the last resort, so its own message reaches the caller. The
    // server still sends the refused document in the second half.
    for (const auto& c : cases) {
        json refused = document({story("refused")});
        c.change(refused);

        // From the network: not used, not cached.
        server.serve(topPath, {.body = text(refused)});
        EXPECT_EQ(page(QStringLiteral("top")).errorText(), "No CDN index or saved index") << c.name;
        EXPECT_FALSE(store.cachedPage(QStringLiteral("global/all/top"))) << c.name;

        // From the cache: the call fails with the check's message.
        cache("global/all/top", refused);
        const auto result = page(QStringLiteral("top"));
        EXPECT_TRUE(result.errorAs<NewsFormatError>().has_value()) << c.name;
        EXPECT_EQ(result.errorText(), c.message) << c.name;
        EXPECT_FALSE(repository->cachedPage(QStringLiteral("en"), QStringLiteral("top"))) << c.name;
        // Empties the cache, since the next case starts by expecting that nothing is saved.
        store.db().exec("DELETE FROM news_index");
    }
    // The gate is compared as a number, so 1.0 is as good as 1, while the text "1" and true were
    // refused above.
    json gateAsDouble = document({story("admitted")});
    gateAsDouble["reader_gate_version"] = 1.0;
    server.serve(topPath, {.body = text(gateAsDouble)});
    EXPECT_EQ(ids(page(QStringLiteral("top")).value->page), QStringList{"admitted"});
}

TEST_F(NewsRepositoryTest, RegionalPagesAreCutFromTheSearchIndex) {
    repository->setContentRegion("japan");
    json items = json::array();
    for (int i = 0; i < 60; ++i)
        items.push_back(story("jp-" + std::to_string(i)));
    // Three stories that do not belong to Japan's world page sit in the middle of the index, so a
    // count over the raw list would give other pages than a count over the matching stories.
    items.push_back(story("us-world", "US"));
    items.push_back(story("jp-sports", "JP", "sports"));
    items.push_back(story("no-country", nullptr));
    for (int i = 60; i < 120; ++i)
        items.push_back(story("jp-" + std::to_string(i)));
    server.serve(searchPath, {.body = text(document(items))});

    // Offsets count matching stories, fifty to a page: of 120, offset 100 leaves 20 and no next
    // cursor. An offset that is no number or is negative starts from the beginning, and one past
    // the end gives an empty page without an error.
    const struct {
        std::optional<QString> cursor;
        int count;
        QString first;
        std::optional<QString> next;
    } cases[] = {
        {{}, 50, "jp-0", "50"},    {"50", 50, "jp-50", "100"}, {"100", 20, "jp-100", {}},
        {"abc", 50, "jp-0", "50"}, {"-5", 50, "jp-0", "50"},   {"500", 0, "", {}},
        {"119", 1, "jp-119", {}},
    };
    for (const auto& c : cases) {
        const auto result = page(QStringLiteral("world"), c.cursor);
        ASSERT_TRUE(result.value) << c.cursor.value_or("none").toStdString();
        const NewsPage& p = result.value->page;
        EXPECT_FALSE(result.value->fromCache);
        EXPECT_EQ(p.items().size(), c.count) << c.cursor.value_or("none").toStdString();
        EXPECT_EQ(p.items().isEmpty() ? QString() : p.items().front().article_id(), c.first);
        // Cursors handed out carry the prefix "index:", which marks them as offsets into the
        // search index; a bare number is accepted as well.
        EXPECT_EQ(p.next_cursor(), c.next ? std::optional(u"index:"_qs + *c.next) : std::nullopt)
            << c.cursor.value_or("none").toStdString();
        EXPECT_EQ(p.version(), "v7");
    }
    // One request for the index per page and none for a feed: the index is asked for anew each
    // time, even though a copy is already cached.
    EXPECT_EQ(server.requestCount(searchPath), int(std::size(cases)));
    EXPECT_EQ(server.requests().size(), int(std::size(cases)));

    // "top" takes every story of the region; the cached index serves when the network fails.
    fail(searchPath);
    const auto cached = page(QStringLiteral("top"), QStringLiteral("100"));
    ASSERT_TRUE(cached.value);
    EXPECT_TRUE(cached.value->fromCache);
    ASSERT_EQ(cached.value->page.items().size(), 21); // 120 stories of the world and one of sports
    // The sports story now counts too and sits at position 60, after jp-0 to jp-59. The later
    // stories move up by one, so offset 100 begins with jp-99.
    EXPECT_EQ(cached.value->page.items().front().article_id(), "jp-99");
    EXPECT_EQ(cached.value->page.items().back().article_id(), "jp-119");
    EXPECT_EQ(ids(*repository->cachedPage(QStringLiteral("en"), QStringLiteral("sports"))),
              QStringList{"jp-sports"});
}

TEST_F(NewsRepositoryTest, ARegionWithoutSearchIndexFiltersTheCachedFeedPage) {
    // Both network sources fail and no search index is saved, which leaves the saved category feed
    // as the last stage. It is filtered by country with its order kept, and the story without a
    // country is dropped.
    repository->setContentRegion("europe");
    fail(searchPath);
    fail("/news/global/feeds/all/world.json");
    cache("global/all/world", document({story("gb", "GB"), story("us", "US"), story("fr", "FR"),
                                        story("none", nullptr), story("pl", "PL")}));
    const auto result = page(QStringLiteral("world"));
    ASSERT_TRUE(result.value) << result.errorText().toStdString();
    EXPECT_TRUE(result.value->fromCache);
    EXPECT_EQ(ids(result.value->page), QStringList({"gb", "fr", "pl"}));
}

// A cursor goes on with the sequence that made it. A regional feed that fell back to the category feed
// pages on through the feed even once the search index is back; an offset into the search index is never
// fetched as a feed page when the index has gone.
TEST_F(NewsRepositoryTest, RegionalPagingStaysOnTheSequenceItStarted) {
    repository->setContentRegion("japan");
    json index = json::array();
    for (int i = 0; i < 120; ++i)
        index.push_back(story("index-" + std::to_string(i)));
    // The American story shows that the region filter also applies to pages taken from the
    // category feed.
    json feedFirst = document({story("feed-1a"), story("feed-1b", "US")});
    feedFirst["next_cursor"] = "2";
    json feedSecond = document({story("feed-2a")});

    // The search index is down and nothing is cached: the first page comes from the category feed.
    fail(searchPath);
    server.serve(QStringLiteral("/news/global/feeds/all/world.json"), {.body = text(feedFirst)});
    server.serve(QStringLiteral("/news/global/feeds/all/world-2.json"), {.body = text(feedSecond)});
    const auto first = page(QStringLiteral("world"));
    ASSERT_TRUE(first.value) << first.errorText().toStdString();
    EXPECT_EQ(ids(first.value->page), QStringList{"feed-1a"});
    ASSERT_TRUE(first.value->page.next_cursor());

    // The index is back; the next page still continues the feed.
    server.serve(searchPath, {.body = text(document(index))});
    const auto second = page(QStringLiteral("world"), first.value->page.next_cursor());
    ASSERT_TRUE(second.value) << second.errorText().toStdString();
    EXPECT_EQ(ids(second.value->page), QStringList{"feed-2a"});
    EXPECT_FALSE(second.value->page.next_cursor());
    // The single request is the failed one for the first page; the second page went straight to
    // the feed because of its cursor.
    EXPECT_EQ(server.requestCount(searchPath), 1);

    // A sequence cut from the index: its cursor is an offset, which no feed page answers.
    const auto fromIndex = page(QStringLiteral("world"));
    ASSERT_TRUE(fromIndex.value);
    EXPECT_EQ(fromIndex.value->page.items().size(), 50);
    const auto next = page(QStringLiteral("world"), fromIndex.value->page.next_cursor());
    ASSERT_TRUE(next.value);
    EXPECT_EQ(next.value->page.items().front().article_id(), "index-50");

    fail(searchPath);
    // The calls above saved the index again, so the copy has to go as well before the index is
    // truly out of reach.
    store.db().exec("DELETE FROM news_index");
    const auto indexGone = page(QStringLiteral("world"), fromIndex.value->page.next_cursor());
    EXPECT_EQ(indexGone.errorText(), "No CDN index or saved index");
    // Read as a feed cursor, the offset 50 would have asked for this page.
    EXPECT_EQ(server.requestCount(QStringLiteral("/news/global/feeds/all/world-50.json")), 0);
}

// The body is measured while it streams in: past the limit the response is a network failure, neither
// used nor cached, and an endless body is cut off there instead of being read until the time limit.
TEST_F(NewsRepositoryTest, ABodyPastTheSizeLimitIsANetworkFailure) {
    LocalHttpServer streaming;
    const json cached = document({story("cached")});
    cache("global/all/top", cached);
    const std::string topRoute = topPath.toStdString();
    // Builds a route whose body is exactly size bytes long, so the cases can sit right at the
    // limit and one byte above it.
    const auto padded = [](std::uint64_t size) {
        // The document, then white space. No content type: the test server would compress a JSON one,
        // which makes megabytes of it slow to produce.
        HttpRoute route{200, {}, document({story("padded")}).dump()};
        route.streamedBytes = size;
        return route;
    };

    const struct {
        const char* name;
        HttpRoute route;
        QStringList shown;
    } cases[] = {
        {"at the limit", padded(limits::newsResponseBytes), {"padded"}},
        {"one byte more", padded(limits::newsResponseBytes + 1), {"cached"}},
        {"endless", padded(std::numeric_limits<std::uint64_t>::max()), {"cached"}},
    };
    for (const auto& c : cases) {
        // A client of its own for each case, so that each body comes over a new connection: on a
        // kept-alive one, Qt 6.4 can stall a reply that the server answers at once, and the endless body
        // then piles up below it. The time limit is far beyond the test's own wait, so that only the
        // size limit can end the endless body.
        repository = std::make_unique<NewsRepository>(store, streaming.baseUrl(), std::chrono::minutes(5));
        streaming.route(topRoute, c.route);
        // Cases share one route, so the counter is read beforehand and only the difference belongs
        // to this case.
        const std::uint64_t sentBefore = streaming.streamedBytesSent(topRoute);
        // A wait long enough for megabytes on a busy machine, and far short of the time limit.
        const auto result = runTask(repository->page(QStringLiteral("en"), QStringLiteral("top")), 120'000);
        ASSERT_TRUE(result.value) << c.name << ": " << result.errorText().toStdString();
        EXPECT_EQ(ids(result.value->page), c.shown) << c.name;
        // Holds for the first case too: a body at the limit is shown, yet the older saved text
        // stays in the cache.
        EXPECT_EQ(store.cachedPage(QStringLiteral("global/all/top")), QString::fromStdString(cached.dump()))
            << c.name;
        // The client hung up near the limit. What the network layer and the sockets read ahead before the
        // hang-up reaches the other end varies with the machine's load (from a few to a few hundred
        // megabytes seen); a body never cut off would run on until the time limit, past the wait above.
        EXPECT_LT(streaming.streamedBytesSent(topRoute) - sentBefore,
                  std::uint64_t(limits::newsResponseBytes) + (std::uint64_t(1) << 30))
            << c.name;
    }
    repository.reset(); // its kept-alive connection would hold up the server's stop
}

// Only a 200 counts: a redirect is not followed, even when it would end in a good document.
TEST_F(NewsRepositoryTest, ARedirectIsAFailureAndNothingIsCached) {
    LocalHttpServer redirecting;
    repository = std::make_unique<NewsRepository>(store, redirecting.baseUrl(), timeLimit);
    // The target is a good document, so following the redirect would produce a page and a cache
    // entry. The request count at the end shows that it was never asked for.
    redirecting.route("/elsewhere.json",
                      {200, {{"Content-Type", "application/json"}}, document({story("moved")}).dump()});
    for (int status : {301, 302, 307, 308}) {
        redirecting.route(topPath.toStdString(), {status, {{"Location", "/elsewhere.json"}}, ""});
        const auto result = page(QStringLiteral("top"));
        EXPECT_EQ(result.errorText(), "No CDN index or saved index") << status;
        EXPECT_FALSE(store.cachedPage(QStringLiteral("global/all/top"))) << status;
    }
    EXPECT_EQ(redirecting.requestCount("/elsewhere.json"), 0);
    repository.reset(); // its kept-alive connection would hold up the server's stop
}

TEST_F(NewsRepositoryTest, CachedPageNeverTouchesTheNetwork) {
    EXPECT_FALSE(repository->cachedPage(QStringLiteral("en"), QStringLiteral("world")));
    cache("global/all/world", document({story("jp", "JP"), story("us", "US")}));
    EXPECT_EQ(ids(*repository->cachedPage(QStringLiteral("en"), QStringLiteral("world"))),
              QStringList({"jp", "us"}));

    // A region first looks for a saved search index; there is none yet, so the saved feed is
    // filtered by country instead.
    repository->setContentRegion("us");
    EXPECT_EQ(ids(*repository->cachedPage(QStringLiteral("en"), QStringLiteral("world"))),
              QStringList({"us"}));
    // A saved index that is not an object is passed over without an error, and the feed page still
    // answers.
    cache("global/all/search", json::array());
    EXPECT_EQ(ids(*repository->cachedPage(QStringLiteral("en"), QStringLiteral("world"))),
              QStringList({"us"}));
    // Now a usable index is saved and takes precedence over the feed. us-3 has the right country
    // but the wrong category.
    cache("global/all/search", document({story("us-2", "US"), story("us-3", "US", "health")}));
    EXPECT_EQ(ids(*repository->cachedPage(QStringLiteral("en"), QStringLiteral("world"))),
              QStringList({"us-2"}));

    // This document lacks the region and gate marks. Where page fails with the message of the
    // check, cachedPage just returns nothing.
    cache("global/all/health", json::object({{"items", json::array()}}));
    repository->setContentRegion("global");
    EXPECT_FALSE(repository->cachedPage(QStringLiteral("en"), QStringLiteral("health")));
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(NewsRepositoryTest, IncludesCountryAndMatchesCategory) {
    const auto article = [](std::optional<QString> country, QString category = "world",
                            QString role = "CORE_NEWS") {
        NewsArticle::Fields f;
        f.country_or_region = std::move(country);
        f.category = std::move(category);
        f.source_role = std::move(role);
        return NewsArticle(f);
    };
    // An unknown region such as mars filters nothing, like global. Named regions refuse an article
    // without a country and compare codes by exact case, so "us" is not admitted to the region us.
    const struct {
        const char* region;
        std::optional<QString> country;
        bool admitted;
    } regions[] = {
        {"global", {}, true},    {"global", "CN", true},         {"mars", {}, true},
        {"china", "CN", true},   {"china", "TW", false},         {"china", {}, false},
        {"japan", "JP", true},   {"korea", "KR", true},          {"us", "US", true},
        {"us", "us", false},     {"europe", "PL", true},         {"europe", "GB", true},
        {"europe", "RU", false}, {"southeast_asia", "MM", true}, {"southeast_asia", "CN", false},
    };
    for (const auto& c : regions)
        EXPECT_EQ(includesCountry(c.region, article(c.country)), c.admitted)
            << c.region << " " << c.country.value_or("none").toStdString();

    // latest and top take every category. lifestyle and discover go by the role of the source, so
    // an article whose category is literally lifestyle does not match. culture accepts its own
    // category or the role LIFESTYLE_MEDIA, while science looks at the category alone.
    const struct {
        const char* requested;
        const char* category;
        const char* role;
        bool matches;
    } categories[] = {
        {"latest", "sports", "CORE_NEWS", true},           {"top", "health", "TECH_BLOG", true},
        {"lifestyle", "culture", "LIFESTYLE_MEDIA", true}, {"lifestyle", "lifestyle", "CORE_NEWS", false},
        {"discover", "world", "GAMING_MEDIA", true},       {"discover", "world", "COMMUNITY_CURATED", true},
        {"discover", "discover", "CORE_NEWS", false},      {"culture", "culture", "CORE_NEWS", true},
        {"culture", "health", "LIFESTYLE_MEDIA", true},    {"culture", "health", "CULTURE_MEDIA", false},
        {"science", "science", "CORE_NEWS", true},         {"science", "technology", "SCIENCE_MEDIA", false},
    };
    for (const auto& c : categories)
        EXPECT_EQ(matchesCategory(article({}, c.category, c.role), c.requested), c.matches)
            << c.requested << " " << c.category << " " << c.role;
}

namespace {

// Makes one node for each entry of sourceLists, and that entry becomes the node's sources. An
// empty list gives an event without nodes, and a list holding an empty array gives a node without
// sources.
json eventJson(const std::string& id, json sourceLists) {
    json nodes = json::array();
    for (auto& sources : sourceLists)
        nodes.push_back({{"headline", "h"},
                         {"classification", "c"},
                         {"phase", "p"},
                         {"occurred_at", "2026-03-07T08:00:00Z"},
                         {"sources", sources}});
    return {{"event_id", id},
            {"title", id},
            {"title_source", id},
            {"ongoing", true},
            {"started_at", "2026-03-01T00:00:00Z"},
            {"updated_at", "2026-03-07T08:00:00Z"},
            {"report_count", 3},
            {"node_count", nodes.size()},
            {"source_count", 1},
            {"nodes", nodes}};
}

json eventsDocument(json events) {
    return {{"region", "global"}, {"reader_gate_version", 1}, {"events", std::move(events)}};
}

QStringList eventIds(const QList<NewsEvent>& events) {
    QStringList out;
    for (const NewsEvent& e : events)
        out.append(e.event_id());
    return out;
}

} // namespace

TEST_F(NewsRepositoryTest, EventsKeepThoseWithASourceOfTheRegion) {
    // One source from the region, in any node, keeps the whole event: "jp" has an American and a
    // Japanese source and so appears for both regions. Events without any source are dropped even
    // for the global region.
    const json index =
        eventsDocument({eventJson("jp", {json::array({story("s1", "US")}), json::array({story("s2", "JP")})}),
                        eventJson("us", {json::array({story("s3", "US")})}),
                        eventJson("bare", {json::array()}), eventJson("empty", json::array())});
    server.serve(eventsPath, {.body = text(index)});
    auto result = events();
    ASSERT_TRUE(result.value) << result.errorText().toStdString();
    EXPECT_EQ(eventIds(*result.value), QStringList({"jp", "us"}));
    EXPECT_TRUE(store.cachedPage(QStringLiteral("global/events/all/latest")));

    repository->setContentRegion("japan");
    EXPECT_EQ(eventIds(*events().value), QStringList({"jp"}));

    // Network down: the cached index serves.
    fail(eventsPath);
    repository->setContentRegion("us");
    EXPECT_EQ(eventIds(*events().value), QStringList({"jp", "us"}));
}

TEST_F(NewsRepositoryTest, EventsFailWithoutAnIndexOrWithABrokenEvent) {
    fail(eventsPath);
    EXPECT_TRUE(events().errorAs<NewsUnavailableError>().has_value());
    EXPECT_EQ(events().errorText(), "No authorized event index");

    // A refused document from the network is neither used nor cached.
    json refused = eventsDocument({eventJson("e", {json::array({story("s")})})});
    refused["region"] = "cn";
    server.serve(eventsPath, {.body = text(refused)});
    EXPECT_EQ(events().errorText(), "No authorized event index");

    json broken = eventsDocument({eventJson("e", {json::array({story("s")})})});
    broken["events"][0].erase("report_count");
    server.serve(eventsPath, {.body = text(broken)});
    // Nothing is cached here, so the decoding error itself reaches the caller and not the general
    // message about a missing index.
    EXPECT_TRUE(events().errorAs<NewsTypeError>().has_value());

    server.serve(eventsPath, {.body = text(eventsDocument({eventJson("only", {json::array()})}))});
    const auto empty = events();
    ASSERT_TRUE(empty.value);
    // Filtering out the only event leaves an empty list, which is a success and must not be taken
    // for a missing index.
    EXPECT_TRUE(empty.value->isEmpty());
}

// A fresh index whose events do not all decode must not replace a good cached copy: the cached events
// serve now, and keep serving when the network goes away.
TEST_F(NewsRepositoryTest, AFreshIndexWithABrokenEventKeepsTheGoodCachedCopy) {
    const json good = eventsDocument({eventJson("good", {json::array({story("s")})})});
    server.serve(eventsPath, {.body = text(good)});
    ASSERT_EQ(eventIds(*events().value), QStringList{"good"});

    // The event "new" is sound, but its broken neighbour makes the whole fresh index unusable; the
    // cached events answer instead of a partial list.
    json broken = eventsDocument({eventJson("new", {json::array({story("s")})}), eventJson("bad", {})});
    broken["events"][1].erase("report_count");
    server.serve(eventsPath, {.body = text(broken)});
    const auto withBrokenIndex = events();
    ASSERT_TRUE(withBrokenIndex.value) << withBrokenIndex.errorText().toStdString();
    EXPECT_EQ(eventIds(*withBrokenIndex.value), QStringList{"good"});
    EXPECT_EQ(store.cachedPage(QStringLiteral("global/events/all/latest")),
              QString::fromStdString(good.dump()));

    fail(eventsPath);
    EXPECT_EQ(eventIds(*events().value), QStringList{"good"});
}

TEST_F(NewsRepositoryTest, AQueryOfWhiteSpaceMakesNoRequest) {
    // The result is an empty list and not an error, and the server must not have been contacted at
    // all.
    for (const char* query : {"", "   ", " \t\n "}) {
        const auto result = search(query);
        ASSERT_TRUE(result.value);
        EXPECT_TRUE(result.value->isEmpty());
    }
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(NewsRepositoryTest, OnlineSearchMatchesEveryWordInIndexOrder) {
    json items = json::array();
    const auto add = [&](const std::string& id, const std::string& title, const std::string& summary,
                         const char* country = "JP", const std::string& published = "2026-03-01T00:00:00Z") {
        json s = story(id, country, "world", published);
        s["title"] = title;
        s["summary"] = summary;
        items.push_back(s);
    };
    add("old", "Harbour FERRY plan", "Sails at dawn", "JP", "2026-01-01T00:00:00Z");
    add("title-only", "Ferry harbour", "", "JP");
    add("split", "The harbour", "A new ferry", "US", "2026-03-05T00:00:00Z");
    add("one-word", "Harbour", "Nothing else");
    // Words are searched for as parts of the text, not as whole words, so this joined title
    // matches both.
    add("across", "harbourferry", "");
    for (int i = 0; i < 150; ++i)
        add("bulk-" + std::to_string(i), "Ferry " + std::to_string(i), "harbour");
    server.serve(searchPath, {.body = text(document(items))});

    const auto result = search(QStringLiteral("  harbour \t  Ferry "));
    ASSERT_TRUE(result.value) << result.errorText().toStdString();
    // Four of the first five stories match, and so do all 150 bulk ones, which makes 154 before
    // the cut at 100. Four plus bulk-0 to bulk-95 fill the list. "old" stays first although it has
    // the earliest date, because online results keep the order of the index.
    ASSERT_EQ(result.value->size(), 100);
    EXPECT_EQ(ids(*result.value).mid(0, 5), QStringList({"old", "title-only", "split", "across", "bulk-0"}));
    EXPECT_EQ(result.value->back().article_id(), "bulk-95");
    EXPECT_TRUE(store.cachedPage(QStringLiteral("global/all/search")));

    repository->setContentRegion("us");
    EXPECT_EQ(ids(*search(QStringLiteral("ferry harbour")).value), QStringList({"split"}));
}

TEST_F(NewsRepositoryTest, OfflineSearchReadsEveryCachedDocumentNewestFirst) {
    fail(searchPath);
    // With neither network nor cache the search still succeeds with an empty list, where page and
    // events would report an error.
    EXPECT_TRUE(search(QStringLiteral("story")).value->isEmpty());

    const auto at = [](int day) {
        return QStringLiteral("2026-03-%1T00:00:00Z").arg(day, 2, 10, QChar(u'0')).toStdString();
    };
    cache("global/all/search",
          document({story("d3", "JP", "world", at(3)), story("dup", "JP", "world", at(20))}));
    cache("global/all/top", document({story("d9", "US", "top", at(9)), story("dup", "JP", "world", at(20))}));
    cache("global/all/world-2",
          document({story("d5", "JP", "world", at(5)), story("d1", "JP", "world", at(1))}));
    // The next entries must not show up in the result: a key of another language, the key of the
    // event index, text that is no JSON and a refused document. The last two are skipped without
    // failing the search.
    cache("global/en/top", document({story("other-language", "JP", "top", at(28))}));
    cache("global/events/all/latest", document({story("events-key", "JP", "top", at(27))}));
    store.cachePage(QStringLiteral("global/all/broken"), QStringLiteral("{not json"));
    json refused = document({story("refused", "JP", "top", at(26))});
    refused["region"] = "cn";
    cache("global/all/refused", refused);
    // Entries older than the cache's age limit still count: the offline search reads without an age check.
    store.setClock([] { return QDateTime::currentMSecsSinceEpoch() + 30LL * 24 * 3600 * 1000; });

    auto result = search(QStringLiteral("STORY"));
    ASSERT_TRUE(result.value) << result.errorText().toStdString();
    // dup is saved in two documents but listed once. The dates decide the order, from day 20 down
    // to day 1, whichever document a story came from, and no category is filtered out.
    EXPECT_EQ(ids(*result.value), QStringList({"dup", "d9", "d5", "d3", "d1"}));

    repository->setContentRegion("japan");
    EXPECT_EQ(ids(*search(QStringLiteral("story")).value), QStringList({"dup", "d5", "d3", "d1"}));
    EXPECT_EQ(ids(*search(QStringLiteral("story d5")).value), QStringList({"d5"}));
}

TEST_F(NewsRepositoryTest, OfflineSearchKeepsTheNewestHundred) {
    fail(searchPath);
    json first = json::array(), second = json::array();
    for (int i = 0; i < 130; ++i) {
        const std::string time = QDateTime::fromSecsSinceEpoch(1'770'000'000 + i * 60, Qt::UTC)
                                     .toString(Qt::ISODate)
                                     .toStdString();
        (i % 2 ? first : second).push_back(story("n" + std::to_string(i), "JP", "world", time));
    }
    cache("global/all/top", document(first));
    cache("global/all/world", document(second));
    const auto result = search(QStringLiteral("story"));
    ASSERT_TRUE(result.value);
    ASSERT_EQ(result.value->size(), 100);
    EXPECT_EQ(result.value->front().article_id(), "n129");
    EXPECT_EQ(result.value->back().article_id(), "n30");
}

TEST_F(NewsRepositoryTest, OfflineSearchFailsOnACachedDocumentThatIsNotAnObject) {
    fail(searchPath);
    cache("global/all/top", document({story("a")}));
    // Valid JSON of the wrong shape fails the whole search even though another document would
    // match, unlike the unreadable and refused documents that are skipped.
    cache("global/all/world", json::array({document({story("b")})}));
    EXPECT_TRUE(search(QStringLiteral("story")).errorAs<NewsTypeError>().has_value());
}
