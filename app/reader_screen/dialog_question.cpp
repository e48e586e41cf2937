/*
 * Keeps at most one question open: asking again, answering and destruction each settle the pending
 * answer, so the flow that awaits it is not left suspended.
 */
#include "reader_screen/dialog_question.h"

namespace halcyra {

DialogQuestion::DialogQuestion(std::function<void()> changed) : changed_(std::move(changed)) {}

DialogQuestion::~DialogQuestion() {
    if (pending_)
        pending_->answer(QString());
}

PendingAnswer::Awaiter DialogQuestion::ask(QString dialog, QString language, QString reason) {
    if (pending_)
        pending_->answer(QString());
    pending_ = std::make_shared<PendingAnswer>();
    dialog_ = std::move(dialog);
    language_ = std::move(language);
    reason_ = std::move(reason);
    changed_();
    return PendingAnswer::Awaiter{pending_};
}

void DialogQuestion::answer(const QString& value) {
    // Moved out first, which leaves pending_ null while close() runs changed_; a question asked
    // from that callback is then not taken for this one.
    const std::shared_ptr<PendingAnswer> pending = std::move(pending_);
    close();
    if (pending)
        pending->answer(value);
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
