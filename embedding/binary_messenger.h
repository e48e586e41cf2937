#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace halcyra {

// Carries encoded messages between App and the host by channel name. Both sides exchange bytes
// only; a message and its reply are copied, never shared.
//
// Every message gets exactly one reply: the handler answers through a Reply handle, the first
// answer is delivered and later ones are ignored, and a message whose handler drops every copy of
// its handle unanswered (or that has no handler) is answered with empty bytes. Messages and
// replies are delivered from the event loop, never inside the sender's or answerer's own call,
// so a handler may send or answer from anywhere on this thread. Everything runs on the thread the
// messenger lives on. Messages and replies still on their way when the messenger is destroyed
// are dropped together with their callbacks.
class BinaryMessenger : public QObject {
    Q_OBJECT
  public:
    using ReplyCallback = std::function<void(const QByteArray& reply)>;

    // The handler's means to answer one message. Copies share one answer.
    class Reply {
      public:
        void send(const QByteArray& reply) const;
        bool answered() const;

      private:
        friend class BinaryMessenger;
        struct State;
        std::shared_ptr<State> state_;
    };

    using MessageHandler = std::function<void(const QByteArray& message, const Reply& reply)>;

    using QObject::QObject;

    // Installs the handler of a channel, replacing any previous one; an empty handler removes it.
    void setMessageHandler(const QString& channel, MessageHandler handler);
    // Sends a message to the channel's handler; `onReply` (optional) receives its one reply.
    void send(const QString& channel, const QByteArray& message, ReplyCallback onReply = {});

  private:
    void dispatch(const QString& channel, const QByteArray& message, const Reply& reply);

    QHash<QString, MessageHandler> handlers_;
};

} // namespace halcyra
