#pragma once

// When to try a feed again after it failed: the wait doubles with each failure in a row, from
// limits::firstRetryWait up to limits::longestRetryWait. A Retry-After the server sent is respected (the
// later of the two instants wins), itself capped at limits::longestRetryAfter.

#include <QDateTime>

#include <chrono>
#include <optional>

namespace halcyra::indexer {

// `consecutiveFailures` counts the failure just seen (1 after the first); values below 1 count as 1.
QDateTime nextAttemptAfterFailure(const QDateTime& now, int consecutiveFailures,
                                  std::optional<std::chrono::seconds> retryAfter);

} // namespace halcyra::indexer
