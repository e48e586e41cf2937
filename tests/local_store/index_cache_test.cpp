/*
 * Checks the limits of the cached index pages (size of one body, entries and bytes per pool, age)
 * and that pools, told apart by the start of the key, do not touch each other. Tests write and
 * read through s(), which opens the store on first use and gives it the test's clock. They count
 * rows in the table itself, because a read through the store can delete a stale entry.
 */
#include "store_fixture.h"

#include "local_store/sql_text.h"

namespace halcyra::testing {
namespace {

constexpr qint64 day0 = 1'780'000'000'000;

class IndexCache : public StoreFixture {
  protected:
    qint64 clock = day0;
    // A store that a test opens itself with openStore() does not get the test's clock, since this
    // sets it only when it does the opening.
    LocalNewsStore& s() {
        if (!store) {
            openStore();
            store->setClock([this] { return clock; });
        }
        return *store;
    }
    int rows(const char* like) {
        auto db = rawDatabase();
        SQLite::Statement q(*db, "SELECT count(*) FROM news_index WHERE cache_key LIKE ?");
        q.bind(1, like);
        q.executeStep();
        return q.getColumn(0).getInt();
    }
};

TEST_F(IndexCache, BodyLimitIsInclusive) {
    s().cachePage("global/en/old", "x");
    // 2 x 1024 x 1024 = 2,097,152 one-byte characters, exactly the limit.
    s().cachePage("global/en/max", QString(2'097'152, QLatin1Char('a')));
    EXPECT_TRUE(s().cachedPage("global/en/max").has_value());
    // Two-byte characters: the limit counts UTF-8 bytes, not characters.
    s().cachePage("global/en/over", QString(1'048'576, QChar(0x00E9)) + QLatin1Char('!'));
    // 1,048,576 x 2 + 1 = 2,097,153 bytes, one too many: the page is left out without an
    // exception.
    EXPECT_FALSE(s().cachedPage("global/en/over").has_value());
    EXPECT_EQ(s().cachedPage("global/en/old"), QStringLiteral("x"));
}

TEST_F(IndexCache, KeysOfAnotherPoolAreRefusedOrNotFound) {
    EXPECT_THROW(s().cachePage("cn/en/top", "{}"), StoreError);
    // The pool name must be followed by the slash; merely starting with "global" is not enough.
    EXPECT_THROW(s().cachePage("globalx/en/top", "{}"), StoreError);
    s().cachePage("global/en/top", "{}");
    s().usePool("cn");
    EXPECT_EQ(s().cachedPage("global/en/top"), std::nullopt);
    s().cachePage("cn/en/top", "cn");
    s().usePool("global");
    EXPECT_EQ(s().cachedPage("global/en/top"), QStringLiteral("{}"));
    EXPECT_EQ(rows("cn/%"), 1);
}

TEST_F(IndexCache, FullPoolDropsTheOldestAndSmallestKeyOnTies) {
    s();
    clock = day0 - 1000;
    s().cachePage("global/en/aa-tie", "1");
    s().cachePage("global/en/zz-tie", "1");
    // With the two tied entries this makes 160, a full pool, so the next new key forces one out.
    for (int i = 0; i < 158; ++i) {
        clock = day0 + i;
        s().cachePage(QStringLiteral("global/en/k%1").arg(i), "1");
    }
    EXPECT_EQ(rows("global/%"), 160);
    clock = day0 + 500;
    s().cachePage("global/en/new", "1");
    EXPECT_EQ(rows("global/%"), 160);
    EXPECT_EQ(rows("global/en/aa-tie"), 0);
    EXPECT_EQ(rows("global/en/zz-tie"), 1);
}

TEST_F(IndexCache, ByteBudgetSkipsALargeEntryButKeepsASmallerOlderOne) {
    const QString twoMiB(2 * 1024 * 1024, QLatin1Char('c'));
    s();
    // Oldest first: small, large (2 MiB), then entries that fill 10 MB of the budget.
    clock = day0;
    s().cachePage("global/en/small-old", "tiny");
    clock = day0 + 1;
    s().cachePage("global/en/large-old", twoMiB);
    for (int i = 0; i < 5; ++i) {
        clock = day0 + 10 + i;
        s().cachePage(QStringLiteral("global/en/fill%1").arg(i), QString(2'000'000, QLatin1Char('f')));
    }
    clock = day0 + 20;
    // The newer entries now hold 5 x 2,000,000 + 1,572,864 = 11,572,864 bytes. The large one would
    // make that 13,670,016, the small one only 11,572,868.
    s().cachePage("global/en/fill-last", QString(1536 * 1024, QLatin1Char('d')));
    // About 11 MiB of newer entries: the 2 MiB entry no longer fits, the tiny older one still does.
    EXPECT_EQ(rows("global/en/large-old"), 0);
    EXPECT_EQ(rows("global/en/small-old"), 1);
    EXPECT_EQ(rows("global/en/fill%"), 6);
}

TEST_F(IndexCache, AgeLimitBoundary) {
    s();
    clock = day0;
    s().cachePage("global/en/edge", "edge");
    s().cachePage("global/en/past", "past");
    // An age of exactly the limit is still valid, both for reading and for pruning.
    clock = day0 + LocalNewsStore::indexMaxAgeMs;
    EXPECT_EQ(s().cachedPage("global/en/edge"), QStringLiteral("edge"));
    s().pruneCachedIndexes();
    EXPECT_EQ(rows("global/en/%"), 2);
    clock += 1;
    EXPECT_EQ(s().cachedPage("global/en/edge"), std::nullopt);
    // The read itself deleted the stale row; "past", which nobody read, goes with the prune below.
    EXPECT_EQ(rows("global/en/edge"), 0);
    s().pruneCachedIndexes();
    EXPECT_EQ(rows("global/en/past"), 0);
}

TEST_F(IndexCache, WritingOnePoolNeverPrunesTheOther) {
    s();
    s().usePool("cn");
    for (int i = 0; i < 160; ++i)
        s().cachePage(QStringLiteral("cn/en/k%1").arg(i), "1");
    s().usePool("global");
    for (int i = 0; i < 161; ++i)
        s().cachePage(QStringLiteral("global/en/k%1").arg(i), "1");
    EXPECT_EQ(rows("cn/%"), 160);
    EXPECT_EQ(rows("global/%"), 160);
}

TEST_F(IndexCache, OpenPrunesStaleEntriesOfBothPools) {
    s();
    auto db = rawDatabase();
    db->exec("INSERT INTO news_index VALUES('cn/zh-Hans/top','{}',1)");
    db->exec("INSERT INTO news_index VALUES('global/en/top','{}',1)");
    // Opening prunes before a test clock could be set, so the fresh row takes its time from
    // nowMillis() and not from day0.
    db->exec("INSERT INTO news_index VALUES('global/en/fresh','{}'," + std::to_string(nowMillis()) + ")");
    store.reset();
    openStore();
    EXPECT_EQ(rows("%"), 1);
}

} // namespace
} // namespace halcyra::testing
