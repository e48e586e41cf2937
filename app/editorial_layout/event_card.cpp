#include "editorial_layout/event_card.h"

#include <algorithm>
#include <limits>

namespace halcyra {

namespace {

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

} // namespace halcyra
