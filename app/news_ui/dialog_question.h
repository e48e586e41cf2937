#pragma once

#include "news_ui/pending_answer.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <deque>
#include <functional>
#include <memory>

namespace halcyra {

// The question a screen shows in its dialog (which dialog, its language, the reason it names) and
// the flow that awaits the answer. One question is shown at a time: a question asked while another
// is open waits for it to be answered, and is shown on a later turn, once the dialog of the one
// before has closed. The end of the screen dismisses them all; their flows then resume on a later
// turn and find the screen gone. A screen holds one, draws what it shows and hands the dialog's
// answer to answer().
class DialogQuestion {
  public:
    // `changed` is called whenever what the dialog shows changes.
    explicit DialogQuestion(std::function<void()> changed);
    ~DialogQuestion();
    DialogQuestion(const DialogQuestion&) = delete;
    DialogQuestion& operator=(const DialogQuestion&) = delete;

    // Shows the dialog, or queues the question behind the one open; the task ends with the answer, or
    // the empty one if dismissed. It never touches this object once it waits, so it may outlive it.
    QCoro::Task<QString> ask(QString dialog, QString language = {}, QString reason = {});
    // Closes the dialog, then answers the flow that asked.
    void answer(const QString& value);
    const QString& dialog() const { return dialog_; }
    const QString& language() const { return language_; }
    const QString& reason() const { return reason_; }

  private:
    struct Asked {
        QString dialog;
        QString language;
        QString reason;
        std::shared_ptr<PendingAnswer> pending;
    };

    PendingAnswer::Awaiter enqueue(QString dialog, QString language, QString reason);
    void show(Asked asked);
    void close();
    void showNext();

    std::function<void()> changed_;
    QString dialog_;
    QString language_;
    QString reason_;
    std::shared_ptr<PendingAnswer> pending_;
    std::deque<Asked> waiting_;
    // Tells a queued turn whether this object is still there.
    std::shared_ptr<DialogQuestion*> self_ = std::make_shared<DialogQuestion*>(this);
};

} // namespace halcyra
