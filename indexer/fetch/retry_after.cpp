#include "indexer/fetch/retry_after.h"

#include "indexer/feeds/feed_date.h"

#include <algorithm>
#include <limits>

namespace halcyra::indexer {

std::optional<std::chrono::seconds> parseRetryAfter(const QByteArray& value, const QDateTime& now) {
    const QByteArray text = value.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    if (std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        bool ok = false;
        const qlonglong delta = text.toLongLong(&ok);
        // More digits than fit are a wait longer than any cap.
        return std::chrono::seconds(ok ? delta : std::numeric_limits<qint32>::max());
    }
    // A date: the feed date reader reads the HTTP forms (RFC 1123 and RFC 850).
    const std::optional<QDateTime> date = parseFeedDate(QString::fromLatin1(text));
    if (!date)
        return std::nullopt;
    return std::chrono::seconds(std::max<qint64>(0, now.secsTo(*date)));
}

} // namespace halcyra::indexer
