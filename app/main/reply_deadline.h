#pragma once

#include <QNetworkReply>
#include <QTimer>

#include <chrono>

namespace halcyra {

// A time limit on a whole HTTP exchange, body included (not the inactivity timeout of the network
// stack): when it runs out the reply is aborted. A reply that reports an error before its end is
// aborted there and then: Qt can mark a transfer failed and keep it running (a compressed body that
// inflates too far), and nothing more of it would be used. Lives on the stack of the coroutine that
// awaits the reply; the reply finishing, or leaving that scope, stops it.
class ReplyDeadline {
  public:
    ReplyDeadline(QNetworkReply* reply, std::chrono::milliseconds limit) {
        timer_.setSingleShot(true);
        // The default coarse timer may fire a few per cent early.
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, reply, [this, reply] {
            expired_ = true;
            reply->abort();
        });
        QObject::connect(reply, &QNetworkReply::finished, &timer_, &QTimer::stop);
        QObject::connect(reply, &QNetworkReply::errorOccurred, &timer_, [reply] {
            if (!reply->isFinished()) // not from inside the reply's own signal
                QMetaObject::invokeMethod(reply, &QNetworkReply::abort, Qt::QueuedConnection);
        });
        timer_.start(limit);
    }
    ReplyDeadline(const ReplyDeadline&) = delete;
    ReplyDeadline& operator=(const ReplyDeadline&) = delete;

    // True once the limit ran out and the reply was aborted for it.
    bool expired() const { return expired_; }

  private:
    QTimer timer_;
    bool expired_ = false;
};

} // namespace halcyra
