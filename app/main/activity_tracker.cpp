/*
 * Counts the loads under way, so overlapping loads make one busy period: busyChanged is emitted
 * only when the count leaves 0 or returns to it.
 */
#include "main/activity_tracker.h"

#include <QJSEngine>

namespace halcyra {

ActivityTracker& ActivityTracker::instance() {
    static ActivityTracker tracker;
    return tracker;
}

ActivityTracker* ActivityTracker::create(QQmlEngine*, QJSEngine*) {
    // The instance is a static object, so the QML engine must never delete it.
    QJSEngine::setObjectOwnership(&instance(), QJSEngine::CppOwnership);
    return &instance();
}

void ActivityTracker::begin() {
    if (++running_ == 1)
        emit busyChanged(true);
}

void ActivityTracker::end() {
    if (running_ > 0 && --running_ == 0)
        emit busyChanged(false);
}

} // namespace halcyra
