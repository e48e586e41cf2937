/*
 * Passes bytes from send() through the event loop to the channel's handler, and the answer back
 * the same way. The copies of a Reply share one State, which holds the callback and records
 * whether it was answered; its destructor supplies the empty reply.
 */
#include "embedding/binary_messenger.h"

#include <QPointer>

namespace halcyra {

struct BinaryMessenger::Reply::State {
    QPointer<BinaryMessenger> messenger;
    ReplyCallback onReply;
    bool answered = false;

    void deliver(const QByteArray& reply) {
        answered = true;
        // The messenger is the context object of the queued call, so Qt discards the call if the
        // messenger is destroyed first.
        if (messenger && onReply)
            QMetaObject::invokeMethod(
                messenger, [onReply = std::move(onReply), reply] { onReply(reply); }, Qt::QueuedConnection);
    }

    // The last copy of an unanswered handle is gone: the message gets the empty reply.
    ~State() {
        if (!answered)
            deliver({});
    }
};

void BinaryMessenger::Reply::send(const QByteArray& reply) const {
    if (state_ && !state_->answered)
        state_->deliver(reply);
}

bool BinaryMessenger::Reply::answered() const {
    return state_ && state_->answered;
}

void BinaryMessenger::setMessageHandler(const QString& channel, MessageHandler handler) {
    if (handler)
        handlers_.insert(channel, std::move(handler));
    else
        handlers_.remove(channel);
}

void BinaryMessenger::send(const QString& channel, const QByteArray& message, ReplyCallback onReply) {
    Reply reply;
    reply.state_ = std::make_shared<Reply::State>();
    reply.state_->messenger = this;
    reply.state_->onReply = std::move(onReply);
    QMetaObject::invokeMethod(
        this, [this, channel, message, reply] { dispatch(channel, message, reply); }, Qt::QueuedConnection);
}

// The handler is looked up on delivery, not in send(), so one installed in between still gets the
// message.
void BinaryMessenger::dispatch(const QString& channel, const QByteArray& message, const Reply& reply) {
    // A copy, so that a handler may replace or remove itself while it runs.
    const MessageHandler handler = handlers_.value(channel);
    if (handler)
        handler(message, reply);
}

} // namespace halcyra
