#include "followed_events_screen/followed_events_screen.h"

namespace halcyra {

FollowedEventsScreen::FollowedEventsScreen(Inputs inputs, QObject* parent)
    : QObject(parent), inputs_(std::move(inputs)) {
    setObjectName(QStringLiteral("Followed events"));
}

FollowedEventsScreen::~FollowedEventsScreen() = default;

} // namespace halcyra
