/*
 * Copies the teaser's fields out of a news event into a plain value, and derives from its ongoing
 * flag both the spoken description and the room left for the heading.
 */
#include "editorial_layout/event_card.h"

#include <QStringList>

#include <algorithm>
#include <limits>

namespace halcyra {

namespace {

// Saturates instead of wrapping: a count of 3000000000 becomes 2147483647, where a bare cast to
// int would turn it negative.
int clampedCount(qint64 count) {
    return int(std::clamp<qint64>(count, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace

EventCard EventCard::make(const NewsEvent& event) {
    return EventCard{.eventId = event.event_id(),
                     .title = event.title(),
                     .ongoing = event.ongoing(),
                     .reportCount = clampedCount(event.report_count()),
                     .nodeCount = clampedCount(event.node_count())};
}

QString EventCard::description(const QString& timelineText, const QString& ongoingText,
                               const QString& countsText) const {
    QStringList parts{timelineText};
    if (ongoing)
        parts.append(ongoingText);
    parts.append(countsText);
    return parts.join(QStringLiteral(", "));
}

double EventCard::headingWidth(double rowWidth, double ongoingWidth) const {
    constexpr double iconAndGap = 16 + 8;
    constexpr double gap = 8;
    // With a row of 300 and a label of 90, an ongoing event leaves 300 - 24 - 98 = 178; otherwise
    // the label's width is ignored and 276 is left.
    return std::max(0.0, rowWidth - iconAndGap - (ongoing ? ongoingWidth + gap : 0));
}

} // namespace halcyra
