#include "main/last_turns.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>

namespace halcyra {

void runLastTurns() {
    // A turn may post work for the next one (a flow that ends deletes its reply later); a few turns
    // settle every flow we have, and a flow that keeps posting forever does not hold the exit.
    constexpr int turns = 8;
    for (int i = 0; i < turns; ++i) {
        QCoreApplication::processEvents(); // posted calls and timers that are due
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace halcyra
