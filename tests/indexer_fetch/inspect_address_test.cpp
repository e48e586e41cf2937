// `halcyra-indexer inspect URL`: the program fetches the feed and reads it, run as a user runs it.

#include "fetch_test_support.h"

#include "support/local_http_server.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace halcyra::indexer::testing {
namespace {

using halcyra::testing::LocalHttpServer;

TEST(InspectAddress, FetchesTheFeedAndReadsItAsItsAnswerSays) {
    LocalHttpServer server;
    // windows-1251 by the answer's header: the charset of a fetched feed is the one it came with.
    std::string feed = "<?xml version=\"1.0\"?><rss version=\"2.0\"><channel><title>";
    feed += std::string("\xcd\xee\xe2\xfb\xe9 \xec\xee\xf1\xf2", 10); // "Новый мост"
    feed += "</title><item><title>Open</title><link>stories/bridge.html</link></item></channel></rss>";
    server.route("/news/feed.xml", {200, {{"Content-Type", "text/xml; charset=windows-1251"}}, feed});
    server.route("/old-feed", {301, {{"Location", "/news/feed.xml"}}, ""});
    server.route("/missing.xml", {404, {}, ""});
    server.route("/page.html", {200, {{"Content-Type", "text/html"}}, "<html><body>no feed</body></html>"});

    const ToolRun run =
        runIndexer({QStringLiteral("inspect"), QStringLiteral("--json"), server.url("/old-feed")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const nlohmann::json printed = nlohmann::json::parse(run.out.toStdString());
    EXPECT_EQ(printed["title"], "Новый мост");
    ASSERT_EQ(printed["items"].size(), 1u);
    // Relative links resolve against the address the feed was found at, after the redirect.
    EXPECT_EQ(printed["items"][0]["link"], server.url("/news/stories/bridge.html").toStdString());

    struct Row {
        QStringList arguments;
        int exitCode;
        const char* err;
    };
    const Row rows[] = {
        {{"inspect", server.url("/missing.xml")}, 1, "the server answered HTTP 404"},
        {{"inspect", server.url("/page.html")}, 1, "not a feed"},
        {{"inspect", "gopher://127.0.0.1/feed"}, 1, "only http and https"},
        {{"inspect", "--content-type", "text/xml", server.url("/old-feed")}, 2, "are for saved files"},
    };
    for (const Row& row : rows) {
        const ToolRun failed = runIndexer(row.arguments);
        EXPECT_EQ(failed.exitCode, row.exitCode) << row.arguments.join(' ').toStdString();
        EXPECT_TRUE(failed.err.contains(QString::fromUtf8(row.err)))
            << row.arguments.join(' ').toStdString() << ": " << failed.err.toStdString();
        EXPECT_EQ(failed.out, QString()) << row.arguments.join(' ').toStdString();
    }
}

} // namespace
} // namespace halcyra::indexer::testing
