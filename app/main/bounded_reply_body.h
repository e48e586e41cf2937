#pragma once

#include <QByteArray>
#include <QNetworkReply>

namespace halcyra {

// Collects the body of a reply while it streams in and refuses it once it grows past a limit: the reply
// is then aborted, so an endless or oversized body is never held much beyond the limit. A declared
// length over the limit refuses the body before it arrives. Lives on the stack of the coroutine that
// awaits the reply, next to its ReplyDeadline.
class BoundedReplyBody {
  public:
    // `limit` is the largest body accepted, in bytes (inclusive).
    BoundedReplyBody(QNetworkReply* reply, qint64 limit);
    BoundedReplyBody(const BoundedReplyBody&) = delete;
    BoundedReplyBody& operator=(const BoundedReplyBody&) = delete;
    ~BoundedReplyBody();

    // True once the body was refused for its size (the reply has been aborted for it).
    bool exceeded() const { return exceeded_; }

    // Once the reply has finished: the whole body, or an empty one when it was refused.
    QByteArray take();

  private:
    void read();
    void refuse();

    QNetworkReply* reply_;
    qint64 limit_;
    QByteArray body_;
    bool exceeded_ = false;
    QMetaObject::Connection metaData_;
    QMetaObject::Connection readyRead_;
};

} // namespace halcyra
