/*
 * Checks two kinds of usage analytics: counters kept per day and region group in a local table,
 * and feature analytics whose calls complete with false and leave their queue table empty. The
 * counter tests write through AnonymousNewsAnalytics on the fixture's store, then read the table
 * with plain SQL over the raw database, so they judge what was stored rather than what the object
 * remembers. Passing a time to count picks the day whose row is used.
 */
#include "../local_store/store_fixture.h"

#include "news_analytics/anonymous_news_analytics.h"
#include "news_app_analytics_v2/news_app_analytics_v2.h"

#include <QCoro/QCoroTask>
#include <SQLiteCpp/Statement.h>

namespace halcyra::testing {
namespace {

class UsageCounters : public StoreFixture {
  protected:
    // Returns the five counters and the uploaded flag as text, in the query's column order.
    // Without a row for that day and group the vector is empty, so a test can tell a missing row
    // from a row of zeros.
    std::vector<std::string> row(const char* day, const char* group) {
        auto db = rawDatabase();
        SQLite::Statement q(*db,
                            "SELECT launch_count,article_open_count,event_timeline_open_count,"
                            "search_use_count,translate_use_count,uploaded FROM news_analytics_local_region "
                            "WHERE day=? AND region_group=?");
        q.bind(1, day);
        q.bind(2, group);
        std::vector<std::string> values;
        if (q.executeStep())
            for (int i = 0; i < 6; ++i)
                values.push_back(q.getColumn(i).getString());
        return values;
    }
    int rowCount() {
        return rawDatabase()->execAndGet("SELECT count(*) FROM news_analytics_local_region").getInt();
    }
};

TEST_F(UsageCounters, FirstCountCreatesTheRowThenIncrements) {
    AnonymousNewsAnalytics analytics(openStore());
    analytics.setRegionGroup("global");
    const QDateTime noon(QDate(2026, 3, 7), QTime(12, 0));
    analytics.count("search_use_count", noon);
    EXPECT_EQ(row("2026-03-07", "global"), (std::vector<std::string>{"0", "0", "0", "1", "0", "0"}));
    analytics.count("search_use_count", noon);
    analytics.count("launch_count", noon);
    // launch_count is the first column and search_use_count the fourth; the counts of this day
    // share one row, and the columns not counted stay at 0.
    EXPECT_EQ(row("2026-03-07", "global"), (std::vector<std::string>{"1", "0", "0", "2", "0", "0"}));
    // Just after local midnight the next day's row is used.
    analytics.count("article_open_count", QDateTime(QDate(2026, 3, 8), QTime(0, 0, 0, 1)));
    EXPECT_EQ(row("2026-03-08", "global"), (std::vector<std::string>{"0", "1", "0", "0", "0", "0"}));
}

TEST_F(UsageCounters, UnknownNamesWriteNothing) {
    AnonymousNewsAnalytics analytics(openStore());
    // uploaded and day are real columns but no counters. The row count at the end shows that a
    // refused name leaves no row behind.
    for (const char* name : {"uploaded", "launch", "launch_count=0,uploaded", "day", ""}) {
        EXPECT_THROW(analytics.count(QString::fromLatin1(name)), std::invalid_argument) << name;
    }
    EXPECT_EQ(rowCount(), 0);
}

TEST_F(UsageCounters, RegionGroupStartsMainlandAndFollowsTheApplication) {
    AnonymousNewsAnalytics analytics(openStore());
    EXPECT_EQ(analytics.regionGroup(), "mainland_cn");
    analytics.setRegionGroup("global");
    analytics.count("launch_count", QDateTime(QDate(2026, 1, 2), QTime(9, 0)));
    EXPECT_EQ(row("2026-01-02", "mainland_cn"), std::vector<std::string>{});
    EXPECT_EQ(row("2026-01-02", "global")[0], "1");
}

TEST(UsageDay, PadsYearMonthAndDay) {
    // The year 987 tests the zero padding to four digits, and 23:59 the last minute that still
    // belongs to its own day.
    const struct {
        QDate date;
        const char* expected;
    } cases[] = {{QDate(987, 1, 5), "0987-01-05"},
                 {QDate(2026, 3, 7), "2026-03-07"},
                 {QDate(2026, 12, 31), "2026-12-31"}};
    for (const auto& c : cases)
        EXPECT_EQ(AnonymousNewsAnalytics::day(QDateTime(c.date, QTime(23, 59))),
                  QString::fromLatin1(c.expected));
}

TEST_F(UsageCounters, FeatureAnalyticsCompletesWithFalseAndStoresNothing) {
    openStore();
    NewsAppAnalyticsV2 v2;
    EXPECT_FALSE(QCoro::waitFor(v2.appStart("en", 1200)));
    EXPECT_FALSE(QCoro::waitFor(v2.foreground("en", 1200)));
    EXPECT_FALSE(QCoro::waitFor(v2.featureOpen(NewsV2Feature::searchUi, "en", 1200)));
    EXPECT_FALSE(QCoro::waitFor(v2.operation("en", 1200)));
    EXPECT_FALSE(QCoro::waitFor(v2.flush("en", 1200)));
    EXPECT_FALSE(v2.started());
    EXPECT_EQ(rawDatabase()->execAndGet("SELECT count(*) FROM app_analytics_v2_queue").getInt(), 0);
    // Pins the number 7 to the code bookmarks, so renumbering the enumerators fails here.
    EXPECT_EQ(featureCode(static_cast<NewsV2Feature>(7)), "bookmarks");
}

TEST(FeatureAnalytics, OverlappingStartsShareOneQueuedStart) {
    NewsAppAnalyticsV2 v2;
    auto first = v2.appStart("en", 800);
    // Made before the first is awaited, so it joins the start in progress and the count stays at
    // 1. Once both have finished, another start queues anew and the count becomes 2.
    auto second = v2.appStart("en", 800);
    EXPECT_FALSE(QCoro::waitFor(std::move(first)));
    EXPECT_FALSE(QCoro::waitFor(std::move(second)));
    EXPECT_EQ(v2.enqueueCalls(), 1);
    EXPECT_FALSE(QCoro::waitFor(v2.appStart("en", 800)));
    EXPECT_EQ(v2.enqueueCalls(), 2);
}

// The client may go away while its start is queued; the start then completes with false.
TEST(FeatureAnalytics, AStartOutlivesItsClient) {
    auto v2 = std::make_unique<NewsAppAnalyticsV2>();
    auto start = v2->appStart("en", 800);
    v2.reset();
    EXPECT_FALSE(QCoro::waitFor(std::move(start)));
}

} // namespace
} // namespace halcyra::testing
