// HostSlots on its own (who gets a slot, in what order) and under FeedFetcher against loopback servers
// (how many requests one host sees at once, and that a busy host holds up no other).

#include "fetch_test_support.h"

#include "indexer/fetch/feed_fetcher.h"
#include "indexer/fetch/host_slots.h"
#include "support/local_http_server.h"

#include <QCoreApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <vector>

namespace halcyra::indexer::testing {
namespace {

using halcyra::testing::HttpRoute;
using halcyra::testing::LocalHttpServer;
using halcyra::testing::runTask;
using Lease = HostSlots::Lease;

bool allFinished(const std::vector<std::shared_ptr<TaskResult<Lease>>>& tasks) {
    return std::all_of(tasks.begin(), tasks.end(), [](const auto& task) { return task->finished; });
}

TEST(HostSlots, CountsAHostByNameAndPortAndServesItsCallersInTurn) {
    HostSlots hostSlots(2);
    auto first = startTask(hostSlots.acquire(QUrl(QStringLiteral("http://News.Example.com/a.xml"))));
    auto second = startTask(hostSlots.acquire(QUrl(QStringLiteral("http://news.example.com:80/b.xml"))));
    // Same host: these wait, in the order they asked.
    std::vector<std::shared_ptr<TaskResult<Lease>>> waiting;
    for (const char* url : {"http://NEWS.example.com/c.xml", "http://news.example.com/d.xml",
                            "http://news.example.com:80/e.xml"})
        waiting.push_back(startTask(hostSlots.acquire(QUrl(QString::fromLatin1(url)))));
    // Other hosts: another port, another scheme's port, another name.
    std::vector<std::shared_ptr<TaskResult<Lease>>> others;
    for (const char* url : {"http://news.example.com:8080/a.xml", "https://news.example.com/a.xml",
                            "http://sport.example.com/a.xml"})
        others.push_back(startTask(hostSlots.acquire(QUrl(QString::fromLatin1(url)))));
    QCoreApplication::processEvents();
    ASSERT_TRUE(first->finished && second->finished);
    EXPECT_TRUE(allFinished(others));
    EXPECT_EQ(hostSlots.inFlight(QUrl(QStringLiteral("http://news.example.com/"))), 2);
    EXPECT_EQ(std::count_if(waiting.begin(), waiting.end(), [](const auto& task) { return task->finished; }),
              0);

    // Each freed slot goes to the caller that has waited longest, on a later turn of the event loop.
    first->value.reset();
    EXPECT_FALSE(waiting[0]->finished);
    ASSERT_TRUE(QTest::qWaitFor([&] { return waiting[0]->finished; }));
    EXPECT_FALSE(waiting[1]->finished);
    second->value.reset();
    ASSERT_TRUE(QTest::qWaitFor([&] { return waiting[1]->finished; }));
    EXPECT_FALSE(waiting[2]->finished);

    // A moved lease still holds its slot; the moved-from one holds none.
    Lease moved = std::move(*waiting[0]->value);
    EXPECT_FALSE(waiting[0]->value->holds());
    waiting[0]->value.reset();
    QCoreApplication::processEvents();
    EXPECT_FALSE(waiting[2]->finished);
    moved = Lease();
    ASSERT_TRUE(QTest::qWaitFor([&] { return waiting[2]->finished; }));
    EXPECT_EQ(hostSlots.inFlight(QUrl(QStringLiteral("http://news.example.com/"))), 2);
    waiting.clear();
    EXPECT_EQ(hostSlots.inFlight(QUrl(QStringLiteral("http://news.example.com/"))), 0);
}

TEST(HostSlots, AFetcherKeepsTwoRequestsInFlightPerHostAndOtherHostsMoveOn) {
    LocalHttpServer busy;
    LocalHttpServer other;
    HttpRoute slowFeed{200, {{"Content-Type", "application/rss+xml"}}, "<rss/>"};
    slowFeed.delay = std::chrono::milliseconds(200);
    for (int i = 0; i < 6; ++i)
        busy.route("/feed-" + std::to_string(i) + ".xml", slowFeed);
    HttpRoute stuck = slowFeed;
    stuck.delay = std::chrono::seconds(30);
    busy.route("/stuck.xml", stuck);
    other.route("/feed.xml", {200, {{"Content-Type", "application/rss+xml"}}, "<rss/>"});
    HostSlots hostSlots;
    std::optional<FeedFetcher> running(std::in_place, hostSlots);
    FeedFetcher& fetcher = *running;

    std::vector<std::shared_ptr<TaskResult<FeedResponse>>> fetches;
    for (int i = 0; i < 6; ++i) {
        const FeedRequest request{QUrl(busy.url("/feed-" + std::to_string(i) + ".xml")), {}, {}};
        fetches.push_back(startTask(fetcher.fetch(request)));
    }
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return std::all_of(fetches.begin(), fetches.end(), [](const auto& f) { return f->finished; });
        },
        30000));
    for (const auto& fetched : fetches)
        EXPECT_EQ(fetched->value->outcome, FeedResponse::Outcome::Fresh)
            << fetched->value->error.toStdString();
    EXPECT_EQ(busy.mostRequestsAtOnce(), 2);

    // Both slots of the busy host taken by requests that do not end, and a third fetch in line behind them.
    fetches.clear();
    for (int i = 0; i < 3; ++i) {
        const FeedRequest request{QUrl(busy.url("/stuck.xml")), {}, {}};
        fetches.push_back(startTask(fetcher.fetch(request)));
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return busy.requestCount("/stuck.xml") == 2; }));
    const FeedRequest elsewhere{QUrl(other.url("/feed.xml")), {}, {}};
    const auto fetched = runTask(fetcher.fetch(elsewhere));
    ASSERT_TRUE(fetched.succeeded());
    EXPECT_EQ(fetched.value->outcome, FeedResponse::Outcome::Fresh) << fetched.value->error.toStdString();
    EXPECT_EQ(std::count_if(fetches.begin(), fetches.end(), [](const auto& f) { return f->finished; }), 0);
    EXPECT_EQ(busy.requestCount("/stuck.xml"), 2);
    EXPECT_EQ(hostSlots.inFlight(QUrl(busy.url("/"))), 2);

    // Closing the fetcher ends them all, the one still in line too.
    running.reset();
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return std::all_of(fetches.begin(), fetches.end(), [](const auto& f) { return f->finished; });
    }));
    for (const auto& stopped : fetches)
        EXPECT_EQ(stopped->value->outcome, FeedResponse::Outcome::Failed);
    EXPECT_EQ(busy.requestCount("/stuck.xml"), 2);
    EXPECT_EQ(hostSlots.inFlight(QUrl(busy.url("/"))), 0);
}

} // namespace
} // namespace halcyra::indexer::testing
