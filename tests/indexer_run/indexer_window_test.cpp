// The news program in its real window (offscreen), reading the documents the indexer published from
// feeds on 127.0.0.1 and served with its own document server: real news with nothing changed in the
// program.

#include "indexer/run/run_pass.h"
#include "indexer/serve/document_server.h"
#include "main/root_fixture.h"
#include "run_test_support.h"
#include "support/task_result.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickItem>
#include <gtest/gtest.h>

#include <thread>

using namespace halcyra;
using namespace halcyra::indexer;
using namespace halcyra::indexer::testing;
using halcyra::testing::LocalHttpServer;
using halcyra::testing::runTask;

namespace {

// Joins both ends of the system: a local site that plays the news feeds, a document server over
// the published folder, and the program's window from RootFixture. A test publishes first, then
// starts the server on its own thread, and opens the window last.
class IndexerWindowTest : public RootFixture {
  protected:
    LocalHttpServer site;
    std::unique_ptr<DocumentServer> server;
    std::thread serving;

    // The window goes first, so the program is not left asking a server that has stopped. stop()
    // has to come before join(), which waits for listen() to return, and the thread must be joined
    // before the members are destroyed: destroying a joinable std::thread ends the whole process.
    // A test that stopped before making a server has nothing to shut down.
    void TearDown() override {
        RootFixture::TearDown();
        if (server) {
            server->stop();
            serving.join();
        }
    }

    // Whether a shown item of the window has this text.
    bool shows(const QString& text) const {
        // A walk over the item tree with a list as its stack, so deep nesting costs no recursion.
        QList<QQuickItem*> pending{frame()};
        while (!pending.isEmpty()) {
            QQuickItem* next = pending.takeLast();
            // Skipping a hidden item skips everything below it as well, so text on a screen that
            // is loaded but not shown does not count. Visible here is the item's own flag: text
            // scrolled out of view is still found.
            if (!next->isVisible())
                continue;
            // The whole text has to match, not a part of it. An item without a text property gives
            // an empty string, so asking for an empty text would match nearly anything.
            if (next->property("text").toString() == text)
                return true;
            pending += next->childItems();
        }
        return false;
    }
};

TEST_F(IndexerWindowTest, TheProgramShowsTheStoriesTheIndexerPublished) {
    const std::vector<FeedStory> news = {{"/harbour.html", "Harbour wall finished before the storms", 1},
                                         {"/ferry.html", "Ferry timetable changes in spring", 2}};
    // The site's own address is used as the origin of the links, so the story pages are fetched
    // from this same local server.
    site.route("/news.xml", feedRoute(rssFeed(site.url("").toStdString(), news)));
    routePages(site, news);
    const QString out = dir.filePath(QStringLiteral("published"));
    RunObserver quiet;
    auto pass =
        runTask(runPass({NewsSource{.url = site.url("/news.xml"),
                                    .sourceId = QStringLiteral("harbour-post"),
                                    .countryOrRegion = QStringLiteral("GB"),
                                    .category = QStringLiteral("world"),
                                    .sourceRole = QStringLiteral("CORE_NEWS")}},
                        RunOptions{.outDir = out, .statePath = dir.filePath(QStringLiteral("state"))}, quiet),
                60000);
    // value is read after succeeded() has held; the order of the two conditions matters.
    ASSERT_TRUE(pass.succeeded() && pass.value->published) << pass.errorText().toStdString();

    server = std::make_unique<DocumentServer>(out);
    // Binding comes before the thread starts, because the port is needed for the address below.
    // That address has to be in deployment before startReady() opens the program.
    ASSERT_TRUE(server->bind());
    serving = std::thread([this] { server->listen(); });
    deployment.newsServer = QStringLiteral("http://127.0.0.1:%1").arg(server->port());
    windowSize = QSize(1280, 800);
    startReady();
    EXPECT_TRUE(QTest::qWaitFor(
        [this] { return shows(QStringLiteral("Harbour wall finished before the storms")); }, 15000));
    // Checked at once and without waiting: when the first story is on screen, the second is
    // expected to be there with it.
    EXPECT_TRUE(shows(QStringLiteral("Ferry timetable changes in spring")));
}

// Six flood reports from three sources should become one event, whose teaser opens a timeline. The
// prize story names the same town and comes from one of the same sources, so neither of those may
// be enough to join it to the flood.
TEST_F(IndexerWindowTest, AnEventTheIndexerGroupedOpensAsATimeline) {
    const std::vector<FeedStory> post = {
        {"/post/flood.html", "Storm surge floods Eastwick harbour as sea wall gives way", 30},
        {"/post/shelters.html", "Eastwick flood: council opens emergency shelters for 200 residents", 26},
        {"/post/prize.html", "Eastwick library wins national architecture prize", 20}};
    const std::vector<FeedStory> times = {
        {"/times/breach.html", "Eastwick sea wall breach floods harbour, 200 evacuated", 29},
        {"/times/inspect.html", "Engineers begin inspecting breached Eastwick sea wall", 14}};
    const std::vector<FeedStory> wire = {
        {"/wire/flooded.html", "Eastwick harbour flooded after storm surge breaks sea wall", 28},
        {"/wire/inspect.html", "Engineers inspect Eastwick sea wall breach as flood recedes", 13}};
    // The rest of the news of those days, as feeds carry it: what makes the flood's words rare.
    const char* others[] = {"Central bank holds interest rates steady",
                            "Rail strike called off after late-night talks",
                            "New vaccine trial enrols its first volunteers",
                            "Film festival opens with a documentary on glaciers",
                            "Chip maker reports record quarterly profit",
                            "City marathon draws twenty thousand runners",
                            "Museum returns looted bronzes to their country",
                            "Parliament debates a ban on disposable vapes",
                            "Astronomers spot a comet that returns every 80 years",
                            "Farmers warn of a poor apple harvest after frost",
                            "Tennis champion announces her retirement",
                            "Census shows the capital's population growing"};
    std::vector<FeedStory> background;
    // The twelve stories are given the values 2, 5, 8 and so on up to 35, a range that encloses
    // the flood's 13 to 30, so they mix with it in time. The bound is the length of others and has
    // to change with it.
    for (int i = 0; i < 12; ++i)
        background.push_back({"/other/" + std::to_string(i) + ".html", others[i], 2 + 3 * i});
    const std::string origin = site.url("").toStdString();
    site.route("/other.xml", feedRoute(rssFeed(origin, background)));
    routePages(site, background);
    site.route("/post.xml", feedRoute(rssFeed(origin, post)));
    site.route("/times.xml", feedRoute(rssFeed(origin, times)));
    site.route("/wire.xml", feedRoute(rssFeed(origin, wire)));
    for (const auto* stories : {&post, &times, &wire})
        routePages(site, *stories);
    // The daily wire stands for the town's own releases here: its reports are official.
    const auto source = [this](const char* id, const std::string& path) {
        // qstrcmp() gives 0 for equal strings, so official is true for daily-wire and false for
        // the other three.
        return NewsSource{.url = site.url(path),
                          .sourceId = QString::fromLatin1(id),
                          .countryOrRegion = QStringLiteral("GB"),
                          .category = QStringLiteral("world"),
                          .sourceRole = QStringLiteral("CORE_NEWS"),
                          .official = qstrcmp(id, "daily-wire") == 0};
    };
    const QString out = dir.filePath(QStringLiteral("published"));
    RunObserver quiet;
    auto pass =
        runTask(runPass({source("harbour-post", "/post.xml"), source("coastal-times", "/times.xml"),
                         source("daily-wire", "/wire.xml"), source("other-news", "/other.xml")},
                        RunOptions{.outDir = out, .statePath = dir.filePath(QStringLiteral("state"))}, quiet),
                60000);
    ASSERT_TRUE(pass.succeeded() && pass.value->published) << pass.errorText().toStdString();
    // One event of the flood reports (a report that shares little more than the town's name may stay
    // apart: splitting is the lesser fault); the prize of the same town's library stays out of it.
    QFile events(out + QStringLiteral("/news/global/events/all/latest.json"));
    // Read from the published folder itself, before any server or window is involved: a failure
    // here lies in the grouping, one further down in serving or showing it.
    ASSERT_TRUE(events.open(QIODevice::ReadOnly));
    const QByteArray eventsText = events.readAll();
    const QJsonArray published = QJsonDocument::fromJson(eventsText).object().value("events").toArray();
    // Stops the test when there is not exactly one event, since the checks below read
    // published[0].
    ASSERT_EQ(published.size(), 1) << eventsText.toStdString();
    // Kept for later: the teaser has to show this same number, whether all six reports were
    // grouped or one stayed apart.
    const int reports = published[0].toObject().value("report_count").toInt();
    EXPECT_GE(reports, 5);
    // harbour-post, coastal-times and daily-wire each report the flood. A fourth source would mean
    // that a background story had slipped in.
    EXPECT_EQ(published[0].toObject().value("source_count").toInt(), 3);
    // Of all the headlines above, the prize story's alone has this word, so one search of the
    // whole document is enough.
    EXPECT_FALSE(eventsText.contains("library")) << eventsText.toStdString();
    // daily-wire is the one source marked official, so this also shows that its mark was carried
    // through to the published event.
    EXPECT_TRUE(eventsText.contains("\"official_release\"")) << eventsText.toStdString();

    server = std::make_unique<DocumentServer>(out);
    ASSERT_TRUE(server->bind());
    serving = std::thread([this] { server->listen(); });
    deployment.newsServer = QStringLiteral("http://127.0.0.1:%1").arg(server->port());
    windowSize = QSize(1280, 800);
    startReady();
    QQuickItem* teaser = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // The item may exist before it is laid out. Waiting for a width as well matters
            // because the click below is aimed at its centre, which means nothing while the size
            // is zero. The pointer is captured by reference and used after the wait.
            teaser = item(QStringLiteral("eventTeaserBox"));
            return teaser && teaser->isVisible() && teaser->width() > 0;
        },
        15000))
        << "the Today feed shows the event the indexer grouped";
    // With six reports grouped the text has to begin "6 reports"; what follows the number is left
    // open.
    const QString counts = item(QStringLiteral("eventTeaserCounts"))->property("text").toString();
    EXPECT_TRUE(counts.startsWith(QStringLiteral("%1 reports").arg(reports))) << counts.toStdString();
    // The click takes a position in the window, so the centre is converted from the teaser's own
    // coordinates to those of the scene.
    const QPointF centre = teaser->mapToScene(QPointF(teaser->width() / 2, teaser->height() / 2));
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, centre.toPoint());
    ASSERT_TRUE(
        QTest::qWaitFor([this] { return item(QStringLiteral("eventTimelineScreen")) != nullptr; }, 10000));
    // Its key moments: the first reports of the flood, then the engineers' inspection.
    EXPECT_TRUE(QTest::qWaitFor(
        [this] {
            // Two sources report the inspection, with the values 14 and 13. Which headline stands
            // for that moment is left to the grouping, so either one will do. The screen may exist
            // before its contents have arrived, hence another wait.
            return shows(QStringLiteral("Engineers begin inspecting breached Eastwick sea wall")) ||
                   shows(QStringLiteral("Engineers inspect Eastwick sea wall breach as flood recedes"));
        },
        10000));
}

} // namespace
