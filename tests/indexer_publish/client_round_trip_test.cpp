// The publication as the news client reads it: published with the Publisher, served by the
// DocumentServer on the loopback, read back through the client's own NewsRepository.

#include "indexer/publish/publisher.h"
#include "indexer/publish/story_order.h"
#include "indexer/serve/document_server.h"
#include "local_store/local_news_store.h"
#include "news_data/news_category.h"
#include "news_data/news_repository.h"
#include "publish_test_support.h"
#include "support/task_result.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <thread>

using namespace halcyra;
using namespace halcyra::indexer;
using namespace halcyra::indexer::testing;
using halcyra::testing::runTask;
using namespace std::chrono_literals;

namespace {

// Runs the publishing side and the reading side in one process. publish() writes documents below
// out, the server hands them out from its own thread, and page() fetches them over HTTP through
// the repository. The tests compare what comes back with lists worked out from the same stories by
// expectedIds().
class ClientRoundTripTest : public ::testing::Test {
  protected:
    // Must stay the first member: out, publisher, server and store all take their paths from it,
    // and members are initialised in the order they are declared.
    QTemporaryDir dir;
    QString out = dir.path() + QStringLiteral("/out");
    Publisher publisher{out};
    DocumentServer server{out};
    std::thread serving;
    LocalNewsStore store{dir.path() + QStringLiteral("/store")};
    std::unique_ptr<NewsRepository> repository;

    // The order matters: bind() comes before the thread starts and before port() is read, so that
    // the repository gets the address the server really listens on. The store is opened before the
    // repository is built on it.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(server.bind());
        serving = std::thread([this] { server.listen(); });
        store.open();
        repository = std::make_unique<NewsRepository>(
            store, QStringLiteral("http://127.0.0.1:%1").arg(server.port()), 5000ms);
    }

    // The client goes first, while the server still runs. Then stop() makes listen() return,
    // without which join() would wait for ever.
    void TearDown() override {
        repository.reset();
        server.stop();
        serving.join();
    }

    // 120 English stories (world and sports, "e0" the newest), 5 Japanese ones and one that is not ready.
    static std::vector<NewsArticle> publication() {
        std::vector<NewsArticle> all;
        // Every fourth story is sports (e3, e7 and so on), which gives 30 sports and 90 world
        // stories. World therefore needs two pages, of 50 and 40.
        for (int i = 0; i < 120; ++i)
            all.push_back(story({.id = QStringLiteral("e%1").arg(i),
                                 .minutesOld = i,
                                 .source = QStringLiteral("source%1").arg(i % 7),
                                 .category = i % 4 == 3 ? "sports" : "world"}));
        for (int i = 0; i < 5; ++i)
            all.push_back(story({.id = QStringLiteral("j%1").arg(i), .minutesOld = 2 * i, .language = "ja"}));
        all.push_back(story({.id = "draft", .ready = false}));
        return all;
    }

    // minutesLater moves the time of publication, so that a second generation can be published
    // after the first. checkDocuments() throws on a bad document, and then nothing is published.
    void publish(const std::vector<NewsArticle>& stories, const QString& generation, int minutesLater) {
        const QDateTime now = publishTime.addSecs(60 * qint64(minutesLater));
        const auto documents = buildDocuments(stories, {.now = now, .generation = generation});
        checkDocuments(documents);
        publisher.publish(documents, now);
    }

    // The "en" given here does not choose the stories. The content language does: the test that
    // sets none gets stories of all languages through this same call.
    auto page(const QString& category, std::optional<QString> cursor = {}) {
        return runTask(repository->page(QStringLiteral("en"), category, std::move(cursor)));
    }
};

// Works out the expected list from the stories instead of the documents: "all" and an empty
// category let everything through, and stories that are not ready drop out. The order comes from
// the indexer's own latestOrder(), so these tests prove that the order survives the trip, not that
// it is right.
QStringList expectedIds(const std::vector<NewsArticle>& stories, const QString& language,
                        const QString& category) {
    std::vector<NewsArticle> kept;
    for (const NewsArticle& s : stories)
        if (s.reader_ready() && (language == "all" || s.language() == language) &&
            (category.isEmpty() || s.category() == category))
            kept.push_back(s);
    return ids(latestOrder(kept));
}

} // namespace

TEST_F(ClientRoundTripTest, TheClientPagesSearchesAndReadsEvents) {
    const auto stories = publication();
    publish(stories, "g1", 0);
    repository->setContentLanguage("en");

    // Every page of "latest", first to last through the cursors.
    QStringList latest;
    std::optional<QString> cursor;
    int pages = 0;
    // 120 English stories at 50 a page take three rounds. The bound of 10 ends the loop if the
    // cursors never run out.
    do {
        const auto result = page(NewsCategory::latest, cursor);
        ASSERT_TRUE(result.succeeded()) << result.errorText().toStdString();
        EXPECT_FALSE(result.value->fromCache);
        latest += ids(result.value->page.items());
        cursor = result.value->page.next_cursor();
        ++pages;
    } while (cursor && pages < 10);
    EXPECT_EQ(pages, 3);
    EXPECT_EQ(latest, expectedIds(stories, "en", ""));

    const auto world = page("world");
    ASSERT_TRUE(world.succeeded()) << world.errorText().toStdString();
    EXPECT_EQ(ids(world.value->page.items()), expectedIds(stories, "en", "world").mid(0, 50));
    const auto worldNext = page("world", world.value->page.next_cursor());
    ASSERT_TRUE(worldNext.succeeded()) << worldNext.errorText().toStdString();
    EXPECT_EQ(ids(worldNext.value->page.items()), expectedIds(stories, "en", "world").mid(50));

    // Only the size is checked, because top has an order of its own that expectedIds() does not
    // know.
    const auto top = page(NewsCategory::top);
    ASSERT_TRUE(top.succeeded()) << top.errorText().toStdString();
    EXPECT_EQ(top.value->page.items().size(), 50);

    const auto found = runTask(repository->search("en", "Story"));
    ASSERT_TRUE(found.succeeded()) << found.errorText().toStdString();
    EXPECT_EQ(ids(*found.value), expectedIds(stories, "en", "").mid(0, NewsRepository::searchLimit));
    // The ids end at e119, so no other story has "e42" in its id.
    const auto one = runTask(repository->search("en", "e42"));
    ASSERT_TRUE(one.succeeded()) << one.errorText().toStdString();
    EXPECT_EQ(ids(*one.value), QStringList{"e42"});

    const auto events = runTask(repository->events("en"));
    ASSERT_TRUE(events.succeeded()) << events.errorText().toStdString();
    EXPECT_TRUE(events.value->isEmpty());

    // A regional content region pages through the search index of the language.
    repository->setContentLanguage("ja");
    repository->setContentRegion("europe");
    const auto regional = page("world");
    ASSERT_TRUE(regional.succeeded()) << regional.errorText().toStdString();
    EXPECT_EQ(ids(regional.value->page.items()), expectedIds(stories, "ja", "world"));
}

TEST_F(ClientRoundTripTest, AClientPagingThroughAnEarlierPublicationFinishesIt) {
    const auto stories = publication();
    publish(stories, "g1", 0);
    const auto first = page("latest");
    ASSERT_TRUE(first.succeeded()) << first.errorText().toStdString();

    // A new publication with newer stories goes out while the reader is on the first page.
    auto newer = stories;
    // Negative ages make these 30 stories newer than all the earlier ones, which move down 30
    // places. A second page cut from g2 would start at the old story 20 and repeat 20 to 49; the
    // right one starts at 50.
    for (int i = 0; i < 30; ++i)
        newer.push_back(story({.id = QStringLiteral("n%1").arg(i), .minutesOld = -5 - i}));
    publish(newer, "g2", 5);

    const auto second = page("latest", first.value->page.next_cursor());
    ASSERT_TRUE(second.succeeded()) << second.errorText().toStdString();
    // The first publication's second page: no story twice, none skipped.
    EXPECT_EQ(ids(second.value->page.items()), expectedIds(stories, "all", "").mid(50, 50));
    // The cursor names its generation, so the follow-up request still finds the g1 page after g2
    // has gone out.
    EXPECT_EQ(second.value->page.version(), "g1");
    // A fresh start reads the new publication.
    const auto fresh = page("latest");
    ASSERT_TRUE(fresh.succeeded());
    // Without a cursor the client asks for the feed's fixed address, which the second publication
    // has replaced.
    EXPECT_EQ(fresh.value->page.version(), "g2");
}
