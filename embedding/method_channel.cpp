/*
 * Puts method calls and replies on top of a byte messenger. invokeMethod() encodes the call and
 * sends it; on the other side the installed wrapper decodes it and runs the handler with a
 * MethodResult, whose encoded answer comes back to the caller's callback. Codec errors on either
 * side become error replies instead of leaving as exceptions.
 */
#include "embedding/method_channel.h"

#include "embedding/standard_method_codec.h"

#include <QCoreApplication>

#include <memory>

namespace halcyra {

namespace {

// Hands `reply` to `onReply` on a later turn of the event loop.
void replyLater(MethodChannel::ReplyCallback onReply, MethodReply reply) {
    // Queued on the application object, not the messenger, so that the reply still arrives when
    // the messenger is gone.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [onReply = std::move(onReply), reply = std::move(reply)] { onReply(reply); },
        Qt::QueuedConnection);
}

MethodReply messengerGone() {
    return MethodReply::error(QStringLiteral("no_messenger"), QStringLiteral("The channel's messenger is gone."));
}

// The one reply of a call. When the messenger goes before the reply comes, it drops the call, and the
// caller gets the no_messenger error instead, on a later turn: a flow awaiting the reply never waits
// forever.
class OneReply {
  public:
    explicit OneReply(MethodChannel::ReplyCallback onReply) : onReply_(std::move(onReply)) {}
    ~OneReply() {
        // Still holding the callback here means deliver() never ran. Without an application object
        // there is nothing to queue on, and the callback is dropped.
        if (onReply_ && QCoreApplication::instance())
            replyLater(std::move(onReply_), messengerGone());
    }
    OneReply(const OneReply&) = delete;
    OneReply& operator=(const OneReply&) = delete;

    void deliver(const MethodReply& reply) {
        // Emptied before the call, so a second deliver() does nothing and the destructor sends no
        // further reply.
        if (const MethodChannel::ReplyCallback onReply = std::exchange(onReply_, {}))
            onReply(reply);
    }

  private:
    MethodChannel::ReplyCallback onReply_;
};

} // namespace

void MethodResult::success(const EncodableValue& value) const {
    send(MethodReply::success(value));
}

void MethodResult::error(const QString& code, const QString& message, const EncodableValue& details) const {
    send(MethodReply::error(code, message, details));
}

void MethodResult::notImplemented() const {
    send(MethodReply::notImplemented());
}

void MethodResult::send(const MethodReply& reply) const {
    if (reply_.answered())
        return;
    // A value the codec rejects is answered with an error, so the caller learns the reason instead
    // of getting the empty reply.
    try {
        reply_.send(StandardMethodCodec::encodeReply(reply));
    } catch (const CodecError& e) {
        reply_.send(StandardMethodCodec::encodeReply(
            MethodReply::error(QStringLiteral("encoding_failed"), QString::fromUtf8(e.what()))));
    }
}

MethodChannel::MethodChannel(BinaryMessenger& messenger, QString name)
    : messenger_(&messenger), name_(std::move(name)) {}

void MethodChannel::setMethodCallHandler(Handler handler) const {
    if (!messenger_)
        return;
    // The wrapper below is never empty itself, so an empty handler has to be passed on as a
    // removal here.
    if (!handler) {
        messenger_->setMessageHandler(name_, {});
        return;
    }
    // Captures the handler but not the channel object, so the handler stays installed after this
    // MethodChannel is destroyed.
    messenger_->setMessageHandler(name_, [handler = std::move(handler)](const QByteArray& message,
                                                                        const BinaryMessenger::Reply& reply) {
        const MethodResult result(reply);
        MethodCall call;
        try {
            call = StandardMethodCodec::decodeMethodCall(message);
        } catch (const CodecError& e) {
            result.error(QStringLiteral("malformed_call"), QString::fromUtf8(e.what()));
            return;
        }
        handler(call, result);
    });
}

void MethodChannel::invokeMethod(const QString& method, const EncodableValue& argument,
                                 ReplyCallback onReply) const {
    // Moves the callback out, so each use must return at once. The failure arrives on a later
    // turn, never inside invokeMethod().
    const auto fail = [&onReply](MethodReply reply) {
        if (onReply)
            replyLater(std::move(onReply), std::move(reply));
    };
    if (!messenger_)
        return fail(messengerGone());
    QByteArray message;
    try {
        message = StandardMethodCodec::encodeMethodCall({method, argument});
    } catch (const CodecError& e) {
        return fail(MethodReply::error(QStringLiteral("encoding_failed"), QString::fromUtf8(e.what())));
    }
    BinaryMessenger::ReplyCallback decode;
    // Shared because std::function needs a copyable callable and OneReply cannot be copied. When
    // the last copy goes without being run, its destructor reports no_messenger. Without a
    // callback, `decode` stays empty and no reply is decoded.
    if (onReply)
        decode = [pending = std::make_shared<OneReply>(std::move(onReply))](const QByteArray& bytes) {
            MethodReply reply;
            try {
                reply = StandardMethodCodec::decodeReply(bytes);
            } catch (const CodecError& e) {
                reply = MethodReply::error(QStringLiteral("malformed_reply"), QString::fromUtf8(e.what()));
            }
            pending->deliver(reply);
        };
    messenger_->send(name_, message, std::move(decode));
}

} // namespace halcyra
