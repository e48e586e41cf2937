// The news program in its real window (offscreen), reading the documents the indexer published from
// feeds on 127.0.0.1 and served with its own document server: real news with nothing changed in the
// program.

#include "indexer/run/run_pass.h"
#include "indexer/serve/document_server.h"
#include "main/root_fixture.h"
#include "run_test_support.h"
#include "support/task_result.h"

#include <QQuickItem>
#include <gtest/gtest.h>

#include <thread>

using namespace halcyra;
using namespace halcyra::indexer;
using namespace halcyra::indexer::testing;
using halcyra::testing::LocalHttpServer;
using halcyra::testing::runTask;

namespace {

class IndexerWindowTest : public RootFixture {
  protected:
    LocalHttpServer site;
    std::unique_ptr<DocumentServer> server;
    std::thread serving;

    void TearDown() override {
        RootFixture::TearDown();
        if (server) {
            server->stop();
            serving.join();
        }
    }

    // Whether a shown item of the window has this text.
    bool shows(const QString& text) const {
        QList<QQuickItem*> pending{frame()};
        while (!pending.isEmpty()) {
            QQuickItem* next = pending.takeLast();
            if (!next->isVisible())
                continue;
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
    site.route("/news.xml", feedRoute(rssFeed(site.url("").toStdString(), news)));
    routePages(site, news);
    const QString out = dir.filePath(QStringLiteral("published"));
    RunObserver quiet;
    auto pass = runTask(runPass({NewsSource{.url = site.url("/news.xml"),
                                            .sourceId = QStringLiteral("harbour-post"),
                                            .countryOrRegion = QStringLiteral("GB"),
                                            .category = QStringLiteral("world"),
                                            .sourceRole = QStringLiteral("CORE_NEWS")}},
                                RunOptions{.outDir = out, .statePath = dir.filePath(QStringLiteral("state"))},
                                quiet),
                        60000);
    ASSERT_TRUE(pass.succeeded() && pass.value->published) << pass.errorText().toStdString();

    server = std::make_unique<DocumentServer>(out);
    ASSERT_TRUE(server->bind());
    serving = std::thread([this] { server->listen(); });
    deployment.newsServer = QStringLiteral("http://127.0.0.1:%1").arg(server->port());
    windowSize = QSize(1280, 800);
    startReady();
    EXPECT_TRUE(QTest::qWaitFor([this] { return shows(QStringLiteral("Harbour wall finished before the storms")); },
                                15000));
    EXPECT_TRUE(shows(QStringLiteral("Ferry timetable changes in spring")));
}

} // namespace
