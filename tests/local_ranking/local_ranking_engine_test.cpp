/*
 * Runs LocalRankingEngine against a real store to check what it writes, when it drops its cached
 * profile and how it ranks. Signals go through the engine into the store's tables, and profile()
 * builds a profile from them and keeps it until a write succeeds. The fixture's clock gives the
 * store its time, so a test ages signals by moving that one field.
 */
#include "local_ranking/local_ranking_engine.h"
#include "local_store/store_fixture.h"
#include "ranking_test_support.h"

namespace halcyra::testing {
namespace {

class RankingEngine : public StoreFixture {
  protected:
    qint64 clock = rankNow;
    std::unique_ptr<LocalRankingEngine> engine;
    void SetUp() override {
        // The base SetUp comes first, then the store is opened and given its clock, and last the
        // engine is built on that store.
        StoreFixture::SetUp();
        openStore().setClock([this] { return clock; });
        engine = std::make_unique<LocalRankingEngine>(*store);
    }
    int count(const char* table) {
        return rawDatabase()->execAndGet(std::string("SELECT count(*) FROM ") + table).getInt();
    }
};

TEST_F(RankingEngine, BuildsTheProfileFromTheStoredSignalsAndCachesIt) {
    engine->record(story("a", "tech", "src"), "dwell", 50);
    engine->recordSearch("  Climate ");
    engine->dislike(story("d"));
    engine->blockSource(story("x", "world", "blocked"));
    store->updateStory(story("r"), {.read = true});
    // The signals were stored at rankNow, so moving the clock before the first profile() call
    // makes them 21 days old. The dwell weight of 2 halves to 1, while the search term keeps its
    // 1.5.
    clock = rankNow + 21 * dayMs;

    const auto profile = engine->profile();
    // The dwell and the search count as events; the dislike, the blocked source and the read mark
    // do not.
    EXPECT_EQ(profile->eventCount(), 2);
    EXPECT_DOUBLE_EQ(profile->categoryWeights().value("tech"), 1.0); // 50 s of dwell, 21 days old
    EXPECT_EQ(profile->tagWeights().value("climate"), 1.5);
    EXPECT_EQ(profile->dislikedArticleIds(), QSet<QString>({"d"}));
    EXPECT_EQ(profile->blockedSourceIds(), QSet<QString>({"blocked"}));
    EXPECT_EQ(profile->readArticleIds(), QSet<QString>({"r"}));
    EXPECT_EQ(engine->cachedProfile(), profile);
    EXPECT_EQ(engine->profile(), profile);

    // Neither reading nor time empties the cache.
    store->updateStory(story("r2"), {.read = true});
    // Decay is worked out when a profile is built, so a cached one keeps its old weights however
    // far the clock moves.
    clock += 100 * dayMs;
    EXPECT_EQ(engine->profile(), profile);
}

TEST_F(RankingEngine, EveryWriteEmptiesTheCacheSoTheNextProfileSeesIt) {
    // The order matters for the checks after the loop: clear runs last and leaves no events or
    // dislikes behind.
    const std::vector<std::pair<const char*, std::function<void()>>> writes = {
        {"record", [&] { engine->record(story("a", "tech"), "click"); }},
        {"recordSearch", [&] { engine->recordSearch("rust"); }},
        {"dislike", [&] { engine->dislike(story("d")); }},
        {"blockSource", [&] { engine->blockSource(story("b", "tech", "blocked")); }},
        {"clear", [&] { engine->clear(); }},
    };
    for (const auto& [name, write] : writes) {
        SCOPED_TRACE(name);
        const auto before = engine->profile();
        write();
        EXPECT_EQ(engine->cachedProfile(), nullptr);
        const auto after = engine->profile();
        EXPECT_NE(after, before);
    }
    EXPECT_EQ(engine->profile()->eventCount(), 0);
    EXPECT_TRUE(engine->profile()->dislikedArticleIds().isEmpty());
}

TEST_F(RankingEngine, FailedWriteKeepsTheCachedProfile) {
    const auto profile = engine->profile();
    // Without its table the dislike cannot be written and throws. The cache may be emptied only
    // after a write has succeeded, or a failure would discard a profile that still matches the
    // store.
    rawDatabase()->exec("DROP TABLE recommendation_dislikes");
    EXPECT_THROW(engine->dislike(story("d")), SQLite::Exception);
    EXPECT_EQ(engine->cachedProfile(), profile);
    EXPECT_THROW(engine->clear(), SQLite::Exception);
    EXPECT_EQ(engine->cachedProfile(), profile);
    EXPECT_EQ(count("recommendation_events"), 0);
}

TEST_F(RankingEngine, DisabledEngineRecordsNoSignalsButKeepsExplicitChoices) {
    const auto profile = engine->profile();
    engine->setEnabled(false);
    engine->record(story("a"), "click");
    engine->recordSearch("rust");
    EXPECT_EQ(count("recommendation_events"), 0);
    EXPECT_EQ(engine->cachedProfile(), profile);

    engine->dislike(story("d"));
    engine->blockSource(story("b", "world", "blocked"));
    EXPECT_EQ(count("recommendation_dislikes"), 1);
    EXPECT_EQ(count("recommendation_blocked_sources"), 1);
    EXPECT_EQ(engine->cachedProfile(), nullptr);

    // The input comes back as it is: duplicates, the disliked article and the blocked source included.
    const QList<NewsArticle> input = {story("d"), story("b", "world", "blocked"), story("d"), story("c")};
    EXPECT_EQ(engine->rank(input), input);
    // A disabled engine ranks without building a profile, so the cache stays empty.
    EXPECT_EQ(engine->cachedProfile(), nullptr);

    engine->clear();
    EXPECT_EQ(count("recommendation_dislikes"), 0);
}

TEST_F(RankingEngine, RankUsesTheProfileWhileEnabled) {
    store->updateStory(story("read"), {.read = true});
    const QList<NewsArticle> input = {story("read", "world", "s1"), story("other", "tech", "s2"),
                                      story("read")};
    // No signal yet: the de-duplicated input, read article first.
    EXPECT_EQ(ids(engine->rank(input)), QStringList({"read", "other"}));
    engine->dislike(story("unrelated"));
    // The dislike ends the no-signal shortcut although it hits nothing in the input. The read
    // article now loses 18 points, the other just 0.28 for standing one position later.
    EXPECT_EQ(ids(engine->rank(input)), QStringList({"other", "read"}));
}

} // namespace
} // namespace halcyra::testing
