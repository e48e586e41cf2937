/*
 * Exercises the store's cache of article bodies against a real database. Bodies go in and out
 * through cacheReader() and cachedReader(), while the fixture's own SQL looks at the stored rows.
 * Recency decides which rows survive, so the tests run on a clock they advance by hand before a
 * step that has to count as later. Together they cover the size limit for one body, the limits on
 * rows and total bytes, the separation of pools and the replacement of outdated bodies.
 */
#include "local_store/store_fixture.h"
#include "reader_extraction/reader_result.h"
#include "reader_test_support.h"

#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

namespace halcyra::testing {
namespace {

constexpr qint64 start = 1'780'000'000'000;
const QString url = QStringLiteral("https://news.example/a");

class ReaderCache : public StoreFixture {
  protected:
    qint64 clock = start;

    // Opens the store on first use and gives it the test clock before it can write anything. The
    // lambda reads the member through this, so a later ++clock takes effect at once.
    LocalNewsStore& s() {
        if (!store) {
            openStore();
            store->setClock([this] { return clock; });
        }
        return *store;
    }

    // Stores one result per id, each a millisecond after the previous one.
    void fill(const QString& prefix, int count, const QString& body = QStringLiteral("{}")) {
        for (int i = 0; i < count; ++i) {
            ++clock;
            s().cacheReader(prefix + QString::number(i), url, body);
        }
    }

    // The rows fill() would leave in "global", written directly in one transaction (fast set-up).
    void seed(const QString& prefix, int count) {
        // Called for its side effect: the store has to be open before the insert goes to its table
        // directly.
        s();
        auto db = rawDatabase();
        SQLite::Transaction transaction(*db);
        // This insert bypasses the store, so the byte count is given by hand: 2 is the size of
        // '{}'.
        SQLite::Statement insert(*db, "INSERT INTO reader_cache_region VALUES('global',?,?,'{}',2,?)");
        for (int i = 0; i < count; ++i) {
            // SQLite refuses new bindings on a statement that has been stepped until it is reset.
            // On the first pass this does nothing.
            insert.reset();
            insert.bind(1, (prefix + QString::number(i)).toStdString());
            insert.bind(2, url.toStdString());
            insert.bind(3, static_cast<int64_t>(++clock));
            insert.exec();
        }
        // Without the commit, the transaction's destructor would roll back all the rows.
        transaction.commit();
    }

    struct Row {
        qint64 bytes;
        qint64 accessedAt;
    };
    // Looks at a row without using it: cachedReader() would set accessed_at on a hit and so change
    // the very value under test.
    std::optional<Row> row(const QString& pool, const QString& id) {
        auto db = rawDatabase();
        SQLite::Statement q(
            *db, "SELECT bytes,accessed_at FROM reader_cache_region WHERE pool=? AND article_id=?");
        q.bind(1, pool.toStdString());
        q.bind(2, id.toStdString());
        if (!q.executeStep())
            return std::nullopt;
        return Row{q.getColumn(0).getInt64(), q.getColumn(1).getInt64()};
    }
    int rows(const QString& pool) {
        auto db = rawDatabase();
        SQLite::Statement q(*db, "SELECT count(*) FROM reader_cache_region WHERE pool=?");
        q.bind(1, pool.toStdString());
        // The step's result can be ignored, as count(*) yields one row even when the pool is
        // empty.
        q.executeStep();
        return q.getColumn(0).getInt();
    }
};

TEST_F(ReaderCache, SizeLimitCountsUtf16CodeUnits) {
    // Two UTF-8 bytes per character: the limit is on characters, the bytes column on UTF-8.
    const QString largest(LocalNewsStore::readerMaxBodyUnits, QChar(0x00E9));
    s().cacheReader("max", url, largest);
    EXPECT_EQ(s().cachedReader("max", url), largest);
    EXPECT_EQ(row("global", "max")->bytes, 2 * LocalNewsStore::readerMaxBodyUnits);

    s().cacheReader("kept", url, "old");
    const qint64 storedAt = clock;
    ++clock;
    s().cacheReader("kept", url, largest + QLatin1Char('!'));
    s().cacheReader("over", url, largest + QLatin1Char('!'));
    EXPECT_EQ(s().cachedReader("over", url), std::nullopt);
    // An oversized body is dropped whole and the earlier row keeps both its text and its time. The
    // time has to be checked before the read on the next line, since that read would move it to
    // the current clock.
    EXPECT_EQ(row("global", "kept")->accessedAt, storedAt);
    EXPECT_EQ(s().cachedReader("kept", url), QStringLiteral("old"));
}

TEST_F(ReaderCache, KeepsTheHundredMostRecentlyUsed) {
    seed("a", 99);
    // The hundredth row goes through the store itself. fill() appends an index to the prefix, so
    // its id is "a990", not "a99".
    fill("a99", 1);
    EXPECT_EQ(rows("global"), 100);
    ++clock;
    // The 101st row pushes out exactly one, a0, which has the smallest access time.
    s().cacheReader("new", url, "{}");
    EXPECT_EQ(rows("global"), 100);
    EXPECT_FALSE(row("global", "a0"));
    EXPECT_TRUE(row("global", "a1"));

    // Replacing a cached article's row deletes nothing.
    ++clock;
    s().cacheReader("a50", url, "{\"v\":2}");
    EXPECT_EQ(rows("global"), 100);
    EXPECT_TRUE(row("global", "a1"));
    EXPECT_TRUE(row("global", "a990"));
    EXPECT_EQ(s().cachedReader("a50", url), QStringLiteral("{\"v\":2}"));
}

TEST_F(ReaderCache, ByteBudgetDropsTheFirstRowThatBreaksItAndEveryOlderOne) {
    ++clock;
    s().cacheReader("tiny", url, "{}");
    // 1,048,576 characters of three UTF-8 bytes: 3,145,728 bytes each, ten of them exactly 30 MiB.
    const QString big(LocalNewsStore::readerMaxBodyUnits, QChar(0x4E2D));
    // Stores big0 to big10. Counted from the newest, big10 to big1 add up to exactly the budget
    // and stay, so the limit is inclusive; big0 would be the eleventh and goes.
    fill("big", 11, big);
    EXPECT_EQ(rows("global"), 10);
    EXPECT_FALSE(row("global", "big0"));
    // The total counts deleted rows too, so the small old row goes although it would still fit.
    EXPECT_FALSE(row("global", "tiny"));
    for (int i = 1; i <= 10; ++i)
        EXPECT_EQ(row("global", "big" + QString::number(i))->bytes, 3'145'728) << i;
}

TEST_F(ReaderCache, ReadingMakesARowTheMostRecentlyUsed) {
    seed("a", 100);
    ++clock;
    // Without this read a0 would be the oldest row and the next insert would remove it. The read
    // moves it to the front, so a1 goes instead.
    ASSERT_EQ(s().cachedReader("a0", url), QStringLiteral("{}"));
    EXPECT_EQ(row("global", "a0")->accessedAt, clock);
    ++clock;
    s().cacheReader("new", url, "{}");
    EXPECT_TRUE(row("global", "a0"));
    EXPECT_FALSE(row("global", "a1"));
}

TEST_F(ReaderCache, ADifferentCanonicalUrlIsAMissThatTouchesNothing) {
    s().cacheReader("a", url, "{}");
    const qint64 storedAt = clock;
    ++clock;
    // The article id matches but the URL does not. Such a miss leaves the row in place with its
    // old access time, so asking with a wrong URL does not protect it from removal.
    EXPECT_EQ(s().cachedReader("a", "https://news.example/moved"), std::nullopt);
    EXPECT_EQ(row("global", "a")->accessedAt, storedAt);
    EXPECT_EQ(s().cachedReader("b", url), std::nullopt);
}

TEST_F(ReaderCache, PoolsAreSeparate) {
    s().usePool("cn");
    s().cacheReader("shared", url, "cn");
    const qint64 storedAt = clock;
    s().usePool("global");
    EXPECT_EQ(s().cachedReader("shared", url), std::nullopt);
    // seed() writes to "global" whatever pool is selected, so the store is switched there first
    // and the following fill() lands beside the seeded rows. That makes 101 rows in "global", and
    // one of them is removed. The "cn" row is older than all of these and still stays, because the
    // limit applies per pool.
    seed("g", 100);
    fill("new", 1);
    EXPECT_EQ(rows("global"), 100);
    EXPECT_EQ(row("cn", "shared")->accessedAt, storedAt);
    s().usePool("cn");
    EXPECT_EQ(s().cachedReader("shared", url), QStringLiteral("cn"));
}

TEST_F(ReaderCache, AStaleBodyIsReplacedByTheNextExtraction) {
    s().cacheReader("a", url, R"({"version":1,"text":"old","images":[],"blocks":[]})");
    // The cache hands back the version 1 body unchanged. It is parsing that refuses it, so a
    // caller has to treat ReaderFormatError like a miss and extract again.
    const auto stale = s().cachedReader("a", url);
    ASSERT_TRUE(stale);
    EXPECT_THROW(ReaderResult::fromJsonText(stale->toStdString()), ReaderFormatError);

    ReaderResult fresh;
    fresh.text = QStringLiteral("A fresh paragraph of the article.");
    fresh.blocks = {ReaderBlock::textBlock(ReaderBlock::paragraph, fresh.text)};
    s().cacheReader("a", url, fresh.toJsonText());
    EXPECT_EQ(ReaderResult::fromJsonText(s().cachedReader("a", url)->toStdString()), fresh);
    // The new body took over the row of the same article rather than adding a second one.
    EXPECT_EQ(rows("global"), 1);
}

} // namespace
} // namespace halcyra::testing
