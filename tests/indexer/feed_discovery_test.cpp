// Finding the feeds a web page names: in a saved page, fetched from a loopback server, and through the
// program.

#include "indexer_test_support.h"

#include "indexer/discovery/feed_link.h"
#include "indexer/discovery/fetched_page.h"
#include "support/local_http_server.h"
#include "support/task_result.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace halcyra::indexer::testing {
namespace {

using halcyra::testing::HttpRoute;
using halcyra::testing::LocalHttpServer;
using halcyra::testing::runTask;

const QString pageFixture = QStringLiteral("discovery/feed-links.html");

// What the fixture names, read as coming from a page at `origin` (its base is /news/ there).
std::vector<FeedLink> fixtureLinks(const QString& origin) {
    return {
        {origin + "/news/feed.xml", "application/rss+xml", "All stories"},
        {origin + "/atom/harbour.atom", "application/atom+xml", "Harbour news"},
        // "//cdn…": the page's own scheme.
        {QUrl(origin).scheme() + "://cdn.example.net/gazette.json", "application/feed+json", "JSON"},
        {"https://api.example.com/v1/feed?lang=en&n=20", "application/json", "Oembed-free JSON"},
        {origin + "/news/comments/feed.xml", "application/rss+xml", "Comments"},
    };
}

TEST(FeedDiscovery, FindsAlternateFeedLinksOfEveryForm) {
    const QString html = QString::fromUtf8(readFixtureFile(fixturePath(pageFixture)));
    EXPECT_EQ(discoverFeedLinks(html, QUrl("https://harbour.example.com/today/index.html")),
              fixtureLinks("https://harbour.example.com"));
}

TEST(FeedDiscovery, ResolvesAgainstThePageWithoutBaseAndKeepsWebFeedsOnly) {
    struct Row {
        const char* name;
        const char* page;
        const char* html;
        std::vector<FeedLink> links;
    };
    const Row rows[] = {
        {"relative to the page's folder",
         "https://a.example.com/blog/post.html",
         R"(<link rel=alternate type=application/rss+xml href=feed.rss>)",
         {{"https://a.example.com/blog/feed.rss", "application/rss+xml", ""}}},
        {"an absolute base elsewhere",
         "https://a.example.com/blog/",
         R"(<base href="https://b.example.org/x/"><base href="/ignored/"><link rel="alternate"
            type="application/atom+xml" href="../atom.xml">)",
         {{"https://b.example.org/atom.xml", "application/atom+xml", ""}}},
        {"a base without href does not count",
         "https://a.example.com/blog/",
         R"(<base target=_blank><base href=/other/><link rel=alternate type=application/rss+xml href=f>)",
         {{"https://a.example.com/other/f", "application/rss+xml", ""}}},
        {"an address with spaces and Unicode is encoded",
         "https://a.example.com/",
         R"(<link rel=alternate type=application/rss+xml href="/flux d'actualité.xml" title="Tab	in title">)",
         {{"https://a.example.com/flux%20d'actualit%C3%A9.xml", "application/rss+xml", "Tab in title"}}},
        {"no feeds at all", "https://a.example.com/", R"(<p>Nothing here</p>)", {}},
        {"a file page keeps file feeds",
         "file:///home/me/page.html",
         R"(<link rel=alternate type=application/rss+xml href=feed.xml>)",
         {{"file:///home/me/feed.xml", "application/rss+xml", ""}}},
        {"a web page never names a file",
         "https://a.example.com/",
         R"(<link rel=alternate type=application/rss+xml href="file:///etc/feed.xml">)",
         {}},
    };
    for (const Row& row : rows)
        EXPECT_EQ(discoverFeedLinks(QString::fromUtf8(row.html), QUrl(row.page)), row.links) << row.name;
}

TEST(FeedDiscovery, FetchesThePageFromALoopbackServer) {
    LocalHttpServer server;
    server.route("/site/", HttpRoute::html(readFixtureFile(fixturePath(pageFixture)).toStdString()));
    server.route("/moved", {301, {{"Location", "/site/"}}, ""});
    server.route("/away", {302, {{"Location", "ftp://127.0.0.1/page"}}, ""});
    server.route("/feed.xml", {200, {{"Content-Type", "application/rss+xml"}}, "<rss/>"});
    server.route("/gone", HttpRoute::html("<p>gone</p>", 404));
    const QString origin = server.url("");

    // Through a redirect: links resolve against where the page was found.
    const auto fetched = runTask(fetchPage(QUrl(server.url("/moved")), std::chrono::seconds(10)));
    ASSERT_TRUE(fetched.succeeded()) << fetched.errorText().toStdString();
    ASSERT_EQ(fetched.value->error, QString());
    EXPECT_EQ(fetched.value->url, QUrl(server.url("/site/")));
    EXPECT_EQ(discoverFeedLinks(QString::fromUtf8(fetched.value->body), fetched.value->url),
              fixtureLinks(origin));
    const auto headers = server.lastRequestHeaders("/site/");
    const auto agent = headers.find("User-Agent");
    ASSERT_NE(agent, headers.end());
    EXPECT_EQ(agent->second.rfind("halcyra-indexer/", 0), 0u) << agent->second;

    const std::pair<QString, const char*> refusals[] = {
        {server.url("/away"), "refused the redirect to ftp://127.0.0.1/page"},
        {server.url("/feed.xml"), "not a web page"},
        {server.url("/gone"), "HTTP 404"},
        {"ftp://127.0.0.1/", "only http and https addresses"},
        {"http://me:secret@127.0.0.1/", "user name or password"},
    };
    for (const auto& [url, error] : refusals) {
        const auto refused = runTask(fetchPage(QUrl(url), std::chrono::seconds(10)));
        ASSERT_TRUE(refused.succeeded()) << url.toStdString();
        EXPECT_TRUE(refused.value->error.contains(QLatin1String(error)))
            << url.toStdString() << ": " << refused.value->error.toStdString();
        EXPECT_TRUE(refused.value->body.isEmpty()) << url.toStdString();
    }
    EXPECT_EQ(server.requestCount("/feed.xml"), 1);
}

TEST(FeedDiscovery, TheProgramListsFeedsOfAFileOrAnAddress) {
    LocalHttpServer server;
    server.route("/site/", HttpRoute::html(readFixtureFile(fixturePath(pageFixture)).toStdString()));
    const QString origin = server.url("");

    const ToolRun fetched = runIndexer({"discover", server.url("/site/")});
    ASSERT_EQ(fetched.exitCode, 0) << fetched.err.toStdString();
    EXPECT_EQ(
        fetched.out.toStdString(),
        QStringLiteral("%1/news/feed.xml\tapplication/rss+xml\tAll stories\n"
                       "%1/atom/harbour.atom\tapplication/atom+xml\tHarbour news\n"
                       "http://cdn.example.net/gazette.json\tapplication/feed+json\tJSON\n"
                       "https://api.example.com/v1/feed?lang=en&n=20\tapplication/json\tOembed-free JSON\n"
                       "%1/news/comments/feed.xml\tapplication/rss+xml\tComments\n")
            .arg(origin)
            .toStdString());

    const ToolRun saved = runIndexer(
        {"discover", "--json", "--url", "https://harbour.example.com/a/b.html", fixturePath(pageFixture)});
    ASSERT_EQ(saved.exitCode, 0) << saved.err.toStdString();
    const nlohmann::json printed = nlohmann::json::parse(saved.out.toStdString());
    ASSERT_EQ(printed.size(), 5u);
    EXPECT_EQ(printed[1], (nlohmann::json{{"url", "https://harbour.example.com/atom/harbour.atom"},
                                          {"type", "application/atom+xml"},
                                          {"title", "Harbour news"}}));

    struct Row {
        const char* name;
        QStringList arguments;
        int exitCode;
        const char* err;
    };
    const Row rows[] = {
        {"a missing page", {"discover", fixturePath("discovery/missing.html")}, 1, "cannot read"},
        {"an address that is not the web", {"discover", "ftp://example.com/"}, 1, "only http and https"},
        {"--url with an address",
         {"discover", "--url", "https://a.example.com/", server.url("/site/")},
         2,
         "--url"},
        {"nothing to read", {"discover"}, 2, "one FILE or URL"},
        {"the help", {"discover", "--help"}, 0, ""},
    };
    for (const Row& row : rows) {
        const ToolRun run = runIndexer(row.arguments);
        EXPECT_EQ(run.exitCode, row.exitCode) << row.name << ": " << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(row.err)))
            << row.name << ": " << run.err.toStdString();
    }
}

} // namespace
} // namespace halcyra::indexer::testing
