/*
 * Keeps one entry per kind of fault, in order of first arrival: three of one kind give the first
 * text with "(and 2 more like it)".
 */
#include "indexer/feeds/feed_warnings.h"

#include "indexer/common/indexer_limits.h"

#include <algorithm>

namespace halcyra::indexer {

void FeedWarnings::add(const QString& kind, const QString& text) {
    const auto same =
        std::find_if(lines_.begin(), lines_.end(), [&](const Line& line) { return line.kind == kind; });
    // A kind already kept goes on counting even when the list is full; past the limit, faults of
    // other kinds only raise dropped_.
    if (same != lines_.end())
        ++same->more;
    else if (std::ssize(lines_) < limits::warningsPerFeed)
        lines_.push_back({kind, text});
    else
        ++dropped_;
}

QStringList FeedWarnings::lines() const {
    QStringList result;
    for (const Line& line : lines_)
        result << (line.more ? QStringLiteral("%1 (and %2 more like it)").arg(line.text).arg(line.more)
                             : line.text);
    if (dropped_)
        result << QStringLiteral("%1 more warnings").arg(dropped_);
    return result;
}

} // namespace halcyra::indexer
