/*
 * Keeps the first answer and queues the waiting coroutine on the application's event loop.
 */
#include "news_ui/pending_answer.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace halcyra {

void PendingAnswer::answer(const QString& value) {
    if (answered_)
        return;
    answered_ = true;
    value_ = value;
    // Null when nothing waits yet; a later co_await then finds the answer ready and does not
    // suspend.
    if (const std::coroutine_handle<> waiter = std::exchange(waiter_, {}))
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [waiter] { waiter.resume(); }, Qt::QueuedConnection);
}

} // namespace halcyra
