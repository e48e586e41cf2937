#pragma once

#include "reader_screen/pending_answer.h"

#include <QString>

#include <functional>
#include <memory>

namespace halcyra {

// The question a screen shows in its dialog (which dialog, its language, the reason it names) and
// the flow that awaits the answer. Asking again dismisses the question before; so does the end of the
// screen, whose flow then resumes on a later turn and finds the screen gone.
class DialogQuestion {
  public:
    // `changed` is called whenever what the dialog shows changes.
    explicit DialogQuestion(std::function<void()> changed);
    ~DialogQuestion();
    DialogQuestion(const DialogQuestion&) = delete;
    DialogQuestion& operator=(const DialogQuestion&) = delete;

    // Shows the dialog; the awaiter resumes with the answer, or the empty one if dismissed.
    PendingAnswer::Awaiter ask(QString dialog, QString language = {}, QString reason = {});
    // Closes the dialog, then answers the flow that asked.
    void answer(const QString& value);
    const QString& dialog() const { return dialog_; }
    const QString& language() const { return language_; }
    const QString& reason() const { return reason_; }

  private:
    void close();

    std::function<void()> changed_;
    QString dialog_;
    QString language_;
    QString reason_;
    std::shared_ptr<PendingAnswer> pending_;
};

} // namespace halcyra
