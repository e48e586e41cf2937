/*
 * Shows one question at a time and keeps later ones in arrival order. Asking suspends the caller
 * on a shared pending answer; answering closes the dialog, completes that answer and queues a turn
 * that shows the next question.
 */
#include "news_ui/dialog_question.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace halcyra {

DialogQuestion::DialogQuestion(std::function<void()> changed) : changed_(std::move(changed)) {}

DialogQuestion::~DialogQuestion() {
    if (pending_)
        pending_->answer(QString());
    for (const Asked& asked : waiting_)
        asked.pending->answer(QString());
}

QCoro::Task<QString> DialogQuestion::ask(QString dialog, QString language, QString reason) {
    PendingAnswer::Awaiter asking = enqueue(std::move(dialog), std::move(language), std::move(reason));
    // This object may be gone by the time the answer comes: only the answer is read from here on.
    const QString answer = co_await std::move(asking);
    co_return answer;
}

PendingAnswer::Awaiter DialogQuestion::enqueue(QString dialog, QString language, QString reason) {
    Asked asked{std::move(dialog), std::move(language), std::move(reason), std::make_shared<PendingAnswer>()};
    const PendingAnswer::Awaiter awaiter{asked.pending};
    // Between an answer and the queued turn nothing is pending though questions may wait; a new
    // one must then go behind them.
    if (pending_ || !waiting_.empty())
        waiting_.push_back(std::move(asked));
    else
        show(std::move(asked));
    return awaiter;
}

void DialogQuestion::answer(const QString& value) {
    // Taken out before close() runs the callback, so that no question counts as open by then.
    const std::shared_ptr<PendingAnswer> pending = std::move(pending_);
    close();
    if (pending)
        pending->answer(value);
    if (waiting_.empty())
        return;
    // A weak pointer, so the queued turn does nothing once this object is destroyed.
    const std::weak_ptr<DialogQuestion*> alive = self_;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [alive] {
            if (const std::shared_ptr<DialogQuestion*> question = alive.lock())
                (*question)->showNext();
        },
        Qt::QueuedConnection);
}

void DialogQuestion::show(Asked asked) {
    pending_ = std::move(asked.pending);
    dialog_ = std::move(asked.dialog);
    language_ = std::move(asked.language);
    reason_ = std::move(asked.reason);
    changed_();
}

void DialogQuestion::showNext() {
    // Two answers in one turn can queue two calls; the second finds a question open and leaves it
    // alone.
    if (pending_ || waiting_.empty())
        return;
    Asked next = std::move(waiting_.front());
    waiting_.pop_front();
    show(std::move(next));
}

void DialogQuestion::close() {
    if (dialog_.isEmpty())
        return;
    dialog_.clear();
    language_.clear();
    reason_.clear();
    changed_();
}

} // namespace halcyra
