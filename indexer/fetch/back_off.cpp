/*
 * Turns a count of failures in a row and an optional server-given wait into the instant of the
 * next attempt.
 */
#include "indexer/fetch/back_off.h"

#include "indexer/common/indexer_limits.h"

#include <algorithm>

namespace halcyra::indexer {

QDateTime nextAttemptAfterFailure(const QDateTime& now, int consecutiveFailures,
                                  std::optional<std::chrono::seconds> retryAfter) {
    std::chrono::seconds wait = limits::firstRetryWait;
    // Stopping at the cap keeps a huge count from overflowing; a count of 3 doubles twice.
    for (int failure = 1; failure < consecutiveFailures && wait < limits::longestRetryWait; ++failure)
        wait *= 2;
    wait = std::min(wait, limits::longestRetryWait);
    if (retryAfter)
        wait = std::max(wait, std::clamp(*retryAfter, std::chrono::seconds(0), limits::longestRetryAfter));
    return now.addSecs(wait.count());
}

} // namespace halcyra::indexer
