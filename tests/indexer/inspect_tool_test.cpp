// The halcyra-indexer program's inspect command, run as a user runs it.

#include "indexer_test_support.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace halcyra::indexer::testing {
namespace {

TEST(InspectTool, PrintsTheFeedAsOneJsonObject) {
    const ToolRun run =
        runIndexer({QStringLiteral("inspect"), feedFixturePath(QStringLiteral("atom-1.0.xml")),
                    QStringLiteral("--json")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.err, QString());
    const nlohmann::json printed = nlohmann::json::parse(run.out.toStdString());
    const nlohmann::json expected = {{"title", "River Valley Courier"},
                                     {"link", "https://river.example.com/news/"},
                                     {"language", "en-US"},
                                     {"items",
                                      {{{"id", "tag:river.example.com,2026:bridge"},
                                        {"title", "Bridge repairs finished early"},
                                        {"link", "https://river.example.com/news/2026/bridge"},
                                        {"published", "2026-12-15T06:00:00Z"},
                                        {"updated", "2026-12-15T09:30:00Z"},
                                        {"summary", "Traffic flows again &lt; a week ahead of plan."},
                                        {"author", "Ola Berg"},
                                        {"image", "https://river.example.com/images/bridge.jpg"},
                                        {"categories", {"Roads and bridges", "local"}}},
                                       {{"id", "tag:river.example.com,2026:gauges"},
                                        {"title", "Flood gauge readings"},
                                        {"link", "https://mirror.example.net/gauges/today"},
                                        {"published", nullptr},
                                        {"updated", "2026-12-14T06:00:00Z"},
                                        {"summary", ""},
                                        {"author", "Courier Desk"},
                                        {"image", "https://river.example.com/gauges-wide.jpg"},
                                        {"categories", nlohmann::json::array()}}}}};
    EXPECT_EQ(printed, expected) << run.out.toStdString();
    // The keys in the order the command documents.
    EXPECT_LT(run.out.indexOf(QLatin1String("\"title\"")), run.out.indexOf(QLatin1String("\"items\"")));
}

TEST(InspectTool, ExitCodesListingAndWarnings) {
    QTemporaryDir folder;
    const QString missing = folder.filePath(QStringLiteral("missing.xml"));
    const QString huge = folder.filePath(QStringLiteral("huge.xml"));
    {
        QFile file(huge);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(9 * 1024 * 1024, ' '));
    }
    const QString rss = feedFixturePath(QStringLiteral("rss-2.0.xml"));
    struct Row {
        const char* name;
        QStringList arguments;
        int exitCode;
        const char* out; // part of standard output
        const char* err; // part of standard error
    };
    const Row rows[] = {
        {"a listing", {"inspect", rss}, 0, "RSS 2.0: Harbour Town Gazette", ""},
        {"a listing shows the items", {"inspect", rss}, 0, "2. Lighthouse reopens to visitors", ""},
        {"relative links resolve against --url",
         {"inspect", "--json", "--url", "https://pass.example.com/feed.json",
          feedFixturePath(QStringLiteral("json-feed-1.0.json"))},
         0,
         "\"https://pass.example.com/reports/snow\"",
         "unreadable date"},
        {"the HTTP character set",
         {"inspect", "--content-type", "text/xml; charset=windows-1251",
          feedFixturePath(QStringLiteral("rss-http-charset.xml"))},
         0,
         "Новый мост открыт",
         ""},
        {"warnings go to standard error",
         {"inspect", feedFixturePath(QStringLiteral("rss-stray-markup.xml"))},
         0,
         "Bold move",
         "warning: markup inside <description>"},
        {"a file that is no feed",
         {"inspect", feedFixturePath(QStringLiteral("not-a-feed.html"))},
         1,
         "",
         "not a feed"},
        {"a file that is not there", {"inspect", missing}, 1, "", "cannot read"},
        {"a file larger than a feed may be", {"inspect", huge}, 1, "", "larger than the 8388608 bytes"},
        {"an address with --url",
         {"inspect", "--url", "https://example.com/", "https://example.com/feed.xml"},
         2,
         "",
         "--url and --content-type are for saved files"},
        {"no file", {"inspect"}, 2, "", "one FILE"},
        {"two files", {"inspect", rss, rss}, 2, "", "one FILE"},
        {"an unknown option", {"inspect", "--no-such-option", rss}, 2, "", "no-such-option"},
        {"an unknown command", {"publish"}, 2, "", "unknown command publish"},
        {"no command", {}, 2, "", "Commands:"},
        {"the help lists the commands", {"--help"}, 0, "inspect FILE", ""},
        {"the command's help", {"inspect", "--help"}, 0, "--content-type", ""},
    };
    for (const Row& row : rows) {
        const ToolRun run = runIndexer(row.arguments);
        EXPECT_EQ(run.exitCode, row.exitCode) << row.name << ": " << run.err.toStdString();
        EXPECT_TRUE(run.out.contains(QString::fromUtf8(row.out)))
            << row.name << ": " << run.out.toStdString();
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(row.err)))
            << row.name << ": " << run.err.toStdString();
    }
}

} // namespace
} // namespace halcyra::indexer::testing

namespace halcyra::indexer::testing {
namespace {

// A feed that comes through a pipe in pieces is read whole, not just its first piece.
TEST(InspectTool, ReadsAWholeFeedThroughAPipe) {
    QByteArray feed = "<?xml version=\"1.0\"?><rss version=\"2.0\"><channel><title>Piped</title>";
    for (int i = 0; i < 150; ++i)
        feed += "<item><title>Item " + QByteArray::number(i) + "</title><link>https://piped.example/" +
                QByteArray::number(i) + "</link><description>" + QByteArray(1500, 'x') +
                "</description></item>";
    feed += "</channel></rss>";
    QProcess inspect;
    inspect.start(QStringLiteral(HALCYRA_INDEXER_BINARY), {"inspect", "--json", "-"});
    ASSERT_TRUE(inspect.waitForStarted());
    const qsizetype half = feed.size() / 2;
    inspect.write(feed.left(half));
    ASSERT_TRUE(inspect.waitForBytesWritten(10000));
    QTest::qWait(300);
    inspect.write(feed.mid(half));
    inspect.closeWriteChannel();
    ASSERT_TRUE(inspect.waitForFinished(30000));
    EXPECT_EQ(inspect.exitCode(), 0) << inspect.readAllStandardError().toStdString();
    const nlohmann::json printed = nlohmann::json::parse(inspect.readAllStandardOutput().toStdString());
    EXPECT_EQ(printed["items"].size(), 150u);
}

} // namespace
} // namespace halcyra::indexer::testing
