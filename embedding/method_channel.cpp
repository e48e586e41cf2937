#include "embedding/method_channel.h"

#include "embedding/standard_method_codec.h"

#include <QCoreApplication>

namespace halcyra {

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
    if (!handler) {
        messenger_->setMessageHandler(name_, {});
        return;
    }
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
    const auto fail = [&](const QString& code, const QString& message) {
        if (onReply)
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [onReply, reply = MethodReply::error(code, message)] { onReply(reply); },
                Qt::QueuedConnection);
    };
    if (!messenger_)
        return fail(QStringLiteral("no_messenger"), QStringLiteral("The channel's messenger is gone."));
    QByteArray message;
    try {
        message = StandardMethodCodec::encodeMethodCall({method, argument});
    } catch (const CodecError& e) {
        return fail(QStringLiteral("encoding_failed"), QString::fromUtf8(e.what()));
    }
    BinaryMessenger::ReplyCallback decode;
    if (onReply)
        decode = [onReply = std::move(onReply)](const QByteArray& bytes) {
            MethodReply reply;
            try {
                reply = StandardMethodCodec::decodeReply(bytes);
            } catch (const CodecError& e) {
                reply = MethodReply::error(QStringLiteral("malformed_reply"), QString::fromUtf8(e.what()));
            }
            onReply(reply);
        };
    messenger_->send(name_, message, std::move(decode));
}

} // namespace halcyra
