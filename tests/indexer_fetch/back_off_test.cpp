// When a failing feed is tried again.

#include "indexer/fetch/back_off.h"

#include <gtest/gtest.h>

#include <climits>

namespace halcyra::indexer {
namespace {

using namespace std::chrono_literals;

TEST(BackOff, DoublesUpToADayAndRespectsACappedRetryAfter) {
    const QDateTime now(QDate(2026, 12, 18), QTime(12, 0), Qt::UTC);
    struct Row {
        const char* name;
        int failures;
        std::optional<std::chrono::seconds> retryAfter;
        std::chrono::seconds wait;
    };
    const Row rows[] = {
        {"the first failure", 1, std::nullopt, 15min},
        {"no failure counts as the first", 0, std::nullopt, 15min},
        {"a negative count too", -3, std::nullopt, 15min},
        {"the second", 2, std::nullopt, 30min},
        {"the third", 3, std::nullopt, 60min},
        {"the seventh, 16 hours", 7, std::nullopt, 16h},
        {"the eighth reaches the ceiling", 8, std::nullopt, 24h},
        {"months of failures", 5000, std::nullopt, 24h},
        {"the most failures there can be", INT_MAX, std::nullopt, 24h},
        {"a longer Retry-After wins", 1, 2h, 2h},
        {"a shorter one does not", 3, 10min, 60min},
        {"beyond our ceiling", 8, 48h, 48h},
        {"capped at a week", 1, std::chrono::hours(24 * 30), std::chrono::hours(24 * 7)},
        {"zero", 2, 0s, 30min},
        {"negative", 1, -600s, 15min},
    };
    for (const Row& row : rows)
        EXPECT_EQ(nextAttemptAfterFailure(now, row.failures, row.retryAfter), now.addSecs(row.wait.count()))
            << row.name;
}

} // namespace
} // namespace halcyra::indexer
