/*
 * Checks what the store keeps of recommendation events, searches, dislikes and blocked sources,
 * and what it gives back. Data goes in through the store, or in bulk through a raw SQLite
 * connection, and is then read through the store's own readers or counted in the tables, which
 * also shows rows that the readers leave out. The fixture gives the store a clock that a test can
 * move, so a time limit can be checked to the millisecond.
 */
#include "local_store/store_fixture.h"
#include "ranking_test_support.h"

#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

namespace halcyra::testing {
namespace {

class RecommendationStore : public StoreFixture {
  protected:
    // The store's clock captures this object, not the value, so assigning here changes the time
    // the store sees at its next call.
    qint64 clock = rankNow;
    void SetUp() override {
        StoreFixture::SetUp();
        openStore().setClock([this] { return clock; });
    }
    // A table name cannot be bound as an SQL parameter, so it is joined into the text; pass
    // literals only.
    int count(const char* table) {
        return rawDatabase()->execAndGet(std::string("SELECT count(*) FROM ") + table).getInt();
    }
};

TEST_F(RecommendationStore, EventRowHoldsTheArticleAndTheFirstEightTagsAsTheyAre) {
    QStringList tags;
    // Twelve tags are four more than a row keeps; their spaces and capitals show that tags are
    // stored unchanged, unlike a search query.
    for (int i = 0; i < 12; ++i)
        tags.append(QStringLiteral(" Tag%1 ").arg(i));
    store->recordRecommendationEvent(story("a1", "science", "src", "T", tags), "dwell", 42.5);

    const auto rows = store->recommendationEvents();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].article_id, "a1");
    EXPECT_EQ(rows[0].category, "science");
    EXPECT_EQ(rows[0].source_id, "src");
    EXPECT_EQ(rows[0].kind, "dwell");
    EXPECT_EQ(rows[0].value, 42.5);
    EXPECT_EQ(rows[0].occurred_at, rankNow);
    EXPECT_EQ(rows[0].tags_json,
              R"([" Tag0 "," Tag1 "," Tag2 "," Tag3 "," Tag4 "," Tag5 "," Tag6 "," Tag7 "])");
}

TEST_F(RecommendationStore, SearchRowHoldsTheQueryLowerCasedAndTrimmed) {
    store->recordRecommendationSearch("  Climate \"Talks\" ");
    const auto rows = store->recommendationEvents();
    ASSERT_EQ(rows.size(), 1);
    // A search shares the events table: the article fields stay empty and the query is the row's
    // single tag.
    EXPECT_EQ(rows[0].article_id, "");
    EXPECT_EQ(rows[0].category, "");
    EXPECT_EQ(rows[0].source_id, "");
    EXPECT_EQ(rows[0].kind, "search");
    EXPECT_EQ(rows[0].value, 1.0);
    EXPECT_EQ(rows[0].tags_json, R"(["climate \"talks\""])");
}

TEST_F(RecommendationStore, The2001stEventTrimsTheLowestId) {
    {
        auto db = rawDatabase();
        SQLite::Transaction transaction(*db);
        SQLite::Statement insert(*db,
                                 "INSERT INTO recommendation_events(article_id,category,source_id,tags_json,"
                                 "kind,value,occurred_at) VALUES(?,'','','[]','click',1,?)");
        // Ids 1 to 1999 leave room for exactly one more row, so the next event reaches 2000
        // without trimming anything.
        for (int i = 1; i < 2000; ++i) {
            // SQLite refuses new bindings on a statement that has been stepped until it is reset.
            insert.reset();
            insert.bind(1, std::to_string(i));
            insert.bind(2, static_cast<int64_t>(rankNow));
            insert.exec();
        }
        transaction.commit();
    }
    store->recordRecommendationEvent(story("2000"), "click", 1.0);
    EXPECT_EQ(count("recommendation_events"), 2000);
    store->recordRecommendationSearch("last");
    EXPECT_EQ(count("recommendation_events"), 2000);
    const auto rows = store->recommendationEvents();
    ASSERT_EQ(rows.size(), 2000);
    EXPECT_EQ(rows.front().kind, "search");
    EXPECT_EQ(rows.back().article_id, "2"); // "1", the lowest id, is gone
    // The ids left are 2 to 2001, and 2001 - 2 = 1999: 2000 rows with no gap, so only the lowest
    // one went.
    EXPECT_EQ(rows.front().id - rows.back().id, 1999);
}

TEST_F(RecommendationStore, LoadsTheLast90DaysNewestIdFirst) {
    const qint64 window = 90 * dayMs;
    // Insertion order, not time, decides the order of the rows.
    for (const auto& [id, at] : std::vector<std::pair<QString, qint64>>{{"edge", rankNow - window},
                                                                        {"old", rankNow - window - 1},
                                                                        {"recent", rankNow - dayMs},
                                                                        {"future", rankNow + dayMs}}) {
        // The store stamps an event with its clock, so the clock moves to the wanted time before
        // each write and back to rankNow before loading.
        clock = at;
        store->recordRecommendationEvent(story(id), "click", 1.0);
    }
    clock = rankNow;
    QStringList loaded;
    for (const auto& row : store->recommendationEvents())
        loaded.append(row.article_id);
    EXPECT_EQ(loaded, QStringList({"future", "recent", "edge"}));
    EXPECT_EQ(count("recommendation_events"), 4); // the old row stays stored, it is only not loaded
}

TEST_F(RecommendationStore, DislikesAndBlocksAreSetsThatClearTogetherWithTheEvents) {
    store->dislikeArticle("a");
    store->dislikeArticle("a");
    store->dislikeArticle("b");
    store->blockRecommendationSource("s1");
    store->blockRecommendationSource("s1");
    store->recordRecommendationSearch("x");
    EXPECT_EQ(count("recommendation_dislikes"), 2);
    EXPECT_EQ(store->dislikedArticles(), QSet<QString>({"a", "b"}));
    EXPECT_EQ(store->blockedSources(), QSet<QString>({"s1"}));

    store->clearRecommendationData();
    EXPECT_EQ(count("recommendation_events"), 0);
    EXPECT_TRUE(store->dislikedArticles().isEmpty());
    EXPECT_TRUE(store->blockedSources().isEmpty());
}

TEST_F(RecommendationStore, ClearIsAllOrNothing) {
    store->recordRecommendationSearch("x");
    store->dislikeArticle("a");
    // The clear must fail at the missing table; the counts below then show that the other tables
    // kept their rows.
    rawDatabase()->exec("DROP TABLE recommendation_blocked_sources");
    EXPECT_THROW(store->clearRecommendationData(), SQLite::Exception);
    EXPECT_EQ(count("recommendation_events"), 1);
    EXPECT_EQ(count("recommendation_dislikes"), 1);
}

} // namespace
} // namespace halcyra::testing
