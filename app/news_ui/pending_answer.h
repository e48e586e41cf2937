#pragma once

#include <QString>

#include <coroutine>
#include <memory>

namespace halcyra {

// The answer to a question a screen asks in a dialog, awaited by the flow that asked it. The flow
// resumes on a later turn of the event loop, never inside the call that answered (which may come from
// the dialog's own handler or from the screen's destructor). The empty answer means dismissed.
class PendingAnswer {
  public:
    // Answers once; later answers are ignored.
    void answer(const QString& value);
    bool answered() const { return answered_; }

    struct Awaiter {
        std::shared_ptr<PendingAnswer> pending;
        bool await_ready() const noexcept { return pending->answered_; }
        void await_suspend(std::coroutine_handle<> waiter) noexcept { pending->waiter_ = waiter; }
        QString await_resume() const { return pending->value_; }
    };

  private:
    bool answered_ = false;
    QString value_;
    std::coroutine_handle<> waiter_;
};

} // namespace halcyra
