#include "event_timeline_screen/event_timeline_screen.h"

namespace halcyra {

EventTimelineScreen::EventTimelineScreen(Inputs inputs, QObject* parent)
    : QObject(parent), inputs_(std::move(inputs)) {
    setObjectName(QStringLiteral("Event timeline"));
}

EventTimelineScreen::~EventTimelineScreen() = default;

} // namespace halcyra
