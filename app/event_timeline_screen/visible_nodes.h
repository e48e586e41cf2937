#pragma once

#include "news_data/event_node.h"

#include <QList>

namespace halcyra {

// Which of an event's nodes the timeline shows, as positions into the event's node list, in the
// event's order.
//
// All of them, unless `condensed` is set and there are at least condensedThreshold nodes: then the
// key moments, exactly condensedCount nodes: the first and the last node always, and between them
// the six with the highest keyMomentScore (an earlier node wins a tie).
QList<int> visibleNodes(const QList<EventNode>& nodes, bool condensed);

inline constexpr int condensedThreshold = 9;
inline constexpr int condensedCount = 8;

// How strongly a node between the first and the last asks to be a key moment: 4 for each of its
// sources, 5 more for a reported response, 2 more for a media report.
int keyMomentScore(const EventNode& node);

} // namespace halcyra
