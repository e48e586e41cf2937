#pragma once

#include "embedding/binary_messenger.h"
#include "embedding/method_call.h"

#include <QPointer>

#include <functional>

namespace halcyra {

// The handler's means to answer one call. The first answer is sent and later ones are ignored;
// a call whose handler drops every copy unanswered is answered "not implemented".
class MethodResult {
  public:
    explicit MethodResult(BinaryMessenger::Reply reply) : reply_(std::move(reply)) {}

    void success(const EncodableValue& value = {}) const;
    void error(const QString& code, const QString& message, const EncodableValue& details = {}) const;
    void notImplemented() const;
    bool answered() const { return reply_.answered(); }

  private:
    void send(const MethodReply& reply) const;

    BinaryMessenger::Reply reply_;
};

// A named channel of method calls over a messenger, in the standard encoding. A channel object is
// only a name and a messenger: the handler it installs lives in the messenger, so the object may
// be dropped once the handler is set.
//
// Error codes of the channel itself: "malformed_call" (a handler received bytes that are no call),
// "malformed_reply" (a caller received bytes that are no reply), "encoding_failed" (a value could
// not be encoded) and "no_messenger" (the messenger is gone).
class MethodChannel {
  public:
    using Handler = std::function<void(const MethodCall& call, const MethodResult& result)>;
    using ReplyCallback = std::function<void(const MethodReply& reply)>;

    MethodChannel(BinaryMessenger& messenger, QString name);

    const QString& name() const { return name_; }

    // Installs the handler of the channel's calls; an empty handler removes it.
    void setMethodCallHandler(Handler handler) const;
    // Calls a method; `onReply` (optional) receives the one reply, always from the event loop. When the
    // messenger goes before the reply comes, that reply is the "no_messenger" error.
    void invokeMethod(const QString& method, const EncodableValue& argument = {},
                      ReplyCallback onReply = {}) const;

  private:
    QPointer<BinaryMessenger> messenger_;
    QString name_;
};

} // namespace halcyra
