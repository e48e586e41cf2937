#pragma once

// Reads the Retry-After header of a 429 or 503 answer: a number of seconds ("120") or an HTTP date
// ("Fri, 18 Dec 2026 12:00:00 GMT", also the older RFC 850 form), as the wait from `now`. A date in the
// past is no wait (0 s); a header that holds neither is nothing.

#include <QByteArray>
#include <QDateTime>

#include <chrono>
#include <optional>

namespace halcyra::indexer {

std::optional<std::chrono::seconds> parseRetryAfter(const QByteArray& value, const QDateTime& now);

} // namespace halcyra::indexer
