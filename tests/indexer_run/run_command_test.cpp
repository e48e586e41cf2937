// The run command as scripts meet it: its JSON lines, its summary and its exit codes.

#include "run_test_support.h"
#include "support/tool_run.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <httplib.h>

using namespace halcyra;
using namespace halcyra::indexer;
using namespace halcyra::indexer::testing;
using halcyra::testing::LocalHttpServer;
using halcyra::testing::runProgram;
using halcyra::testing::ToolRun;

namespace {

// Runs the built program several times over the same output folder. The order matters: the second
// run depends on what the first one remembered about the failing feed.
TEST(RunCommand, JsonLinesSummaryAndExitCodes) {
    QTemporaryDir dir;
    LocalHttpServer site;
    const std::vector<FeedStory> news = {{"/one.html", "First story", 1}, {"/two.html", "Second story", 2}};
    site.route("/news.xml", feedRoute(rssFeed(site.url("").toStdString(), news)));
    routePages(site, news);
    // One feed works and one does not, so each run below has both a good and a bad result to
    // report.
    site.route("/missing.xml", {404, {}, ""});
    const QString sources = dir.filePath(QStringLiteral("sources.json"));
    writeSources(sources, {NewsSource{.url = site.url("/news.xml"),
                                      .sourceId = QStringLiteral("news"),
                                      .category = QStringLiteral("world"),
                                      .sourceRole = QStringLiteral("CORE_NEWS")},
                           NewsSource{.url = site.url("/missing.xml"),
                                      .sourceId = QStringLiteral("missing"),
                                      .category = QStringLiteral("world"),
                                      .sourceRole = QStringLiteral("CORE_NEWS")}});
    const QString out = dir.filePath(QStringLiteral("out"));
    // The macro has to be a string literal, as QStringLiteral accepts nothing else.
    const QString program = QStringLiteral(HALCYRA_INDEXER_BINARY);

    const ToolRun json = runProgram(program, {"run", "--sources", sources, "--out", out, "--json"});
    // A feed that cannot be read does not fail the run: the program still exits with 0, and the
    // failure is told in that source's line.
    EXPECT_EQ(json.exitCode, 0) << json.err.toStdString();
    const QStringList lines = json.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // One line for each of the two sources, then the summary. The test stops on another count
    // because it reads lines[2] below.
    ASSERT_EQ(lines.size(), 3) << json.out.toStdString();
    // Keyed by id, so the test does not depend on which feed finishes first. If a source's line is
    // missing, [] gives an empty object and the checks on it fail without a crash.
    std::map<QString, QJsonObject> bySource;
    for (const QString& line : lines.mid(0, 2)) {
        const QJsonObject object = QJsonDocument::fromJson(line.toUtf8()).object();
        EXPECT_EQ(object.value("type").toString(), QStringLiteral("source"));
        bySource[object.value("source_id").toString()] = object;
    }
    EXPECT_EQ(bySource["news"].value("outcome").toString(), QStringLiteral("read"));
    EXPECT_EQ(bySource["news"].value("new_stories").toInt(), 2);
    EXPECT_EQ(bySource["missing"].value("outcome").toString(), QStringLiteral("failed"));
    EXPECT_TRUE(bySource["missing"].value("error").toString().contains(QLatin1String("404")));
    const QJsonObject summary = QJsonDocument::fromJson(lines[2].toUtf8()).object();
    EXPECT_EQ(summary.value("type").toString(), QStringLiteral("summary"));
    EXPECT_EQ(summary.value("pages_ready").toInt(), 2);
    EXPECT_GT(summary.value("largest_document_bytes").toInt(), 0);

    // Not a terminal, no --json: the summary for people alone, with the failed source named.
    const ToolRun plain = runProgram(program, {"run", "--sources", sources, "--out", out});
    // Still 0, although the missing feed is not even asked this time.
    EXPECT_EQ(plain.exitCode, 0) << plain.err.toStdString();
    // Both wordings are accepted: whether the good feed counts as read or as unchanged on a second
    // run is not what this test is about.
    EXPECT_TRUE(plain.out.contains(QLatin1String("2 sources: 0 read, 1 unchanged")) ||
                plain.out.contains(QLatin1String("2 sources: 1 read")))
        << plain.out.toStdString();
    // The first run's 404 is remembered from one process to the next, so the source is now waiting
    // for its next attempt and is reported by name.
    EXPECT_TRUE(plain.out.contains(QLatin1String("backed off missing"))) << plain.out.toStdString();
    EXPECT_TRUE(plain.out.contains(QLatin1String("published "))) << plain.out.toStdString();

    // The exit codes tell scripts two things apart: 2 for a command line that is wrong, 1 for a
    // proper command that could not do its work.
    struct Case {
        const char* name;
        QStringList arguments;
        int exitCode;
        const char* error;
    };
    const QString blocked = dir.filePath(QStringLiteral("blocked"));
    // Leaves an empty file at the path, which is closed again as the temporary QFile goes. Given
    // as --out, it stands where a folder is needed.
    QFile(blocked).open(QIODevice::WriteOnly);
    const Case cases[] = {
        {"no output folder", {"run", "--sources", sources}, 2, "needs --sources FILE and --out DIR"},
        {"a count that is no number",
         {"run", "--sources", sources, "--out", out, "--admit", "many"},
         2,
         "--admit takes a number"},
        {"a sources file that is not there",
         {"run", "--sources", dir.filePath("none.json"), "--out", out},
         1,
         "cannot read"},
        {"nothing can be published",
         {"run", "--sources", sources, "--out", blocked, "--admit", "0"},
         1,
         "nothing published"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ToolRun run = runProgram(program, c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode);
        // Both outputs are searched together, so the test fixes the wording of a message but not
        // the stream it is written to.
        EXPECT_TRUE((run.err + run.out).contains(QLatin1String(c.error)))
            << (run.err + run.out).toStdString();
    }
}

// watch keeps running, so it is started as a process of its own and not through runProgram(),
// which gives back a finished run. Port 0 lets the system pick a free port, so the test has to
// learn the address from the program's first line of output.
TEST(WatchCommand, ServesWhatItsPassPublished) {
    QTemporaryDir dir;
    LocalHttpServer site;
    const std::vector<FeedStory> news = {{"/watched.html", "A watched story", 1}};
    site.route("/news.xml", feedRoute(rssFeed(site.url("").toStdString(), news)));
    routePages(site, news);
    const QString sources = dir.filePath(QStringLiteral("sources.json"));
    writeSources(sources, {NewsSource{.url = site.url("/news.xml"),
                                      .sourceId = QStringLiteral("news"),
                                      .category = QStringLiteral("world"),
                                      .sourceRole = QStringLiteral("CORE_NEWS")}});
    QProcess watch;
    watch.start(QStringLiteral(HALCYRA_INDEXER_BINARY),
                {"watch", "--sources", sources, "--out", dir.filePath(QStringLiteral("out")), "--port", "0"});
    ASSERT_TRUE(watch.waitForStarted());
    // canReadLine() is true once a whole line has arrived, so the address is not read
    // half-written. Waiting this way also keeps events running, which QProcess needs to take in
    // the output.
    ASSERT_TRUE(QTest::qWaitFor([&watch] { return watch.canReadLine(); }, 20000));
    const QUrl base(QString::fromUtf8(watch.readLine()).trimmed());
    ASSERT_EQ(base.host(), QStringLiteral("127.0.0.1")) << base.toString().toStdString();

    // The first pass publishes while the documents are already served.
    httplib::Client client(base.host().toStdString(), base.port());
    std::string body;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            // Early requests may get no answer or a status other than 200, as the first pass may
            // not have published yet. Each try sets body afresh, so the loop goes on until the
            // story is there, and a timeout prints the last answer.
            const auto answer = client.Get("/news/global/feeds/all/latest.json");
            body = answer && answer->status == 200 ? answer->body : std::string();
            return body.find("A watched story") != std::string::npos;
        },
        30000))
        << body;
    // Asks the program to end and does not kill it. It has to react within ten seconds, even
    // though it is serving and waiting for its next pass.
    watch.terminate();
    EXPECT_TRUE(watch.waitForFinished(10000));
}

} // namespace
