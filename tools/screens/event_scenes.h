#pragma once

// Scenes of the event screens: the timeline of a demo event and the followed-events list.

#include <QString>

class QQuickItem;

namespace halcyra {

// "KEY" or "KEY:condensed": the timeline of the demo event KEY (its Chinese version when the UI is
// in Chinese), the full timeline or its key moments.
QString showEventTimeline(QQuickItem* frame, const QString& argument);
// The followed-events list after following every demo event of the UI language.
QString showFollowedEvents(QQuickItem* frame, const QString& argument);

} // namespace halcyra
