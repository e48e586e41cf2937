/*
 * Runs a GET as a loop of single hops: each turn sends one request, waits for it, and then returns
 * an error, returns the answer or moves on to the redirect's target. One deadline spans the loop,
 * and each hop gets what is left of it. The body is bounded by one of two readers, chosen by
 * whether an oversized body is a failure or just cut short. The address checks run before the
 * first request and again on each redirect target.
 */
#include "indexer/fetch/http_exchange.h"

#include "main/app_limits.h"
#include "main/bounded_reply_body.h"
#include "main/reply_deadline.h"
#include "main/reply_deleter.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QNetworkRequest>
#include <qcoro/qcoronetworkreply.h>

#include <optional>

namespace halcyra::indexer {
namespace {

bool isRedirect(int status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

QString seconds(std::chrono::milliseconds duration) {
    return QString::number(double(duration.count()) / 1000.0);
}

// Keeps the first `limit` bytes of a reply's body and stops the transfer once it has them.
class BodyStart {
  public:
    // The buffer holds one byte more than the limit, so a byte beyond the wanted ones can arrive
    // and show that the body goes on. The lambda captures this object, which is why the destructor
    // disconnects it.
    BodyStart(QNetworkReply* reply, qint64 limit) : reply_(reply), limit_(limit) {
        reply_->setReadBufferSize(limit_ + 1);
        readyRead_ = QObject::connect(reply_, &QNetworkReply::readyRead, reply_, [this] { read(); });
    }
    BodyStart(const BodyStart&) = delete;
    BodyStart& operator=(const BodyStart&) = delete;
    ~BodyStart() { QObject::disconnect(readyRead_); }

    // True once `limit` bytes arrived and the rest was cut off.
    bool full() const { return full_; }

    // Reads once more for bytes that came in since the last readyRead; the body is moved out, so
    // call it once.
    QByteArray take() {
        read();
        return std::move(body_);
    }

  private:
    void read() {
        if (full_)
            return;
        body_ += reply_->read(limit_ - body_.size());
        // Reaching the limit is not enough to count as cut: with a limit of 10, a finished body of
        // exactly 10 bytes is whole. If the reply is still running, its end is unknown and it is
        // stopped.
        if (body_.size() >= limit_ && (reply_->bytesAvailable() > 0 || !reply_->isFinished())) {
            full_ = true;
            // Not from inside the reply's own signal.
            QMetaObject::invokeMethod(reply_, &QNetworkReply::abort, Qt::QueuedConnection);
        }
    }

    QNetworkReply* reply_;
    qint64 limit_;
    QByteArray body_;
    bool full_ = false;
    QMetaObject::Connection readyRead_;
};

} // namespace

// Returns the first match, whatever its case. An absent header and an empty one look alike here;
// hasHeader tells them apart.
QByteArray ExchangeResult::header(const QByteArray& name) const {
    for (const auto& [key, value] : headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return {};
}

bool ExchangeResult::hasHeader(const QByteArray& name) const {
    for (const auto& pair : headers)
        if (pair.first.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QByteArray indexerUserAgent() {
    const QString version = QCoreApplication::applicationVersion();
    return QStringLiteral("halcyra-indexer/%1")
        .arg(version.isEmpty() ? QStringLiteral("0") : version)
        .toUtf8();
}

QString fetchAddressRefusal(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return QStringLiteral("only http and https addresses are fetched");
    if (url.host().isEmpty())
        return QStringLiteral("the address names no host");
    if (!url.userName().isEmpty() || !url.password().isEmpty())
        return QStringLiteral("the address holds a user name or password");
    return {};
}

// The downgrade is tested first because a plain http target would pass fetchAddressRefusal.
QString redirectRefusal(const QUrl& from, const QUrl& to) {
    const QString target = to.toString(QUrl::FullyEncoded);
    if (from.scheme().toLower() == QLatin1String("https") && to.scheme().toLower() != QLatin1String("https"))
        return QStringLiteral("refused the redirect from https to %1").arg(target);
    const QString refusal = fetchAddressRefusal(to);
    if (!refusal.isEmpty())
        return QStringLiteral("refused the redirect to %1: %2").arg(target, refusal);
    return {};
}

QCoro::Task<ExchangeResult> runExchange(QNetworkAccessManager& network, ExchangeRequest request) {
    ExchangeResult result;
    result.finalUrl = request.url;
    result.error = fetchAddressRefusal(request.url);
    if (!result.error.isEmpty())
        co_return result;
    // Started once, outside the loop, so redirects cannot stretch the limit: if the first hop uses
    // 12 of 30 seconds, the second gets 18.
    const QDeadlineTimer deadline(request.timeLimit, Qt::PreciseTimer);
    const QString timedOut =
        QStringLiteral("no whole answer within %1 seconds").arg(seconds(request.timeLimit));
    QUrl url = request.url;
    for (;;) {
        const auto remaining =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline.remainingTimeAsDuration());
        if (remaining.count() <= 0) {
            result.error = timedOut;
            co_return result;
        }
        QNetworkRequest hop(url);
        hop.setRawHeader("User-Agent", indexerUserAgent());
        for (const auto& [name, value] : request.headers)
            hop.setRawHeader(name, value);
        // Qt has to hand back the redirect answer itself, or the checks and the count below would
        // be bypassed.
        hop.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        // Declared before the body readers and the hop's deadline, which are destroyed in reverse
        // order and so go while the reply still exists.
        const OwnedReply reply(network.get(hop));
        std::optional<BoundedReplyBody> bounded;
        std::optional<BodyStart> start;
        if (request.overLimit == ExchangeRequest::OverLimit::Fail)
            bounded.emplace(reply.get(), request.maxBodyBytes);
        else
            start.emplace(reply.get(), request.maxBodyBytes);
        const ReplyDeadline hopDeadline(reply.get(), remaining);
        auto finished = qCoro(reply.get()).waitForFinished();
        co_await std::move(finished);

        result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        result.finalUrl = url;
        result.headers = reply->rawHeaderPairs();
        // The size and time limits are tested before the reply's general error, so that their more
        // exact messages win.
        if (bounded && bounded->exceeded()) {
            result.error = QStringLiteral("the %1 is larger than the %2 bytes read of it")
                               .arg(request.what)
                               .arg(request.maxBodyBytes);
            co_return result;
        }
        if (hopDeadline.expired()) {
            result.error = timedOut;
            co_return result;
        }
        // Stopping the transfer at the limit makes the reply report an error, which must not count
        // as a failure here.
        const bool cut = start && start->full();
        // Qt reports an error for every status of 400 and over; those answers are read below. A failure
        // of the network, or of a transfer that had begun with a 2xx, is the exchange's own.
        const bool success = result.status >= 200 && result.status < 300;
        // Codes below ContentAccessDenied are Qt's connection and proxy errors. A plain 404
        // reports ContentNotFoundError, which is above that, and goes on as an answer; a 404 whose
        // connection broke off fails.
        if (reply->error() != QNetworkReply::NoError && !cut &&
            (result.status == 0 || success || reply->error() < QNetworkReply::ContentAccessDenied)) {
            result.error = reply->errorString();
            co_return result;
        }
        // A 304, 404 or 500 ends here as well, with an empty error; judging the status is left to
        // the caller.
        if (!isRedirect(result.status)) {
            result.answered = true;
            result.body = bounded ? bounded->take() : start->take();
            co_return result;
        }
        const QByteArray location = reply->rawHeader("location");
        if (location.isEmpty()) {
            result.error =
                QStringLiteral("the server answered HTTP %1 without a Location").arg(result.status);
            co_return result;
        }
        // Tested before the redirect is counted, so exactly the permitted number is followed: with
        // a limit of 5, the sixth fails.
        if (result.redirects == halcyra::limits::publisherRedirects) {
            result.error = QStringLiteral("more than %1 redirects").arg(halcyra::limits::publisherRedirects);
            co_return result;
        }
        // Location may be relative, so it resolves against this hop's address, not the first one:
        // "/new" keeps the current scheme and host.
        const QUrl target = url.resolved(QUrl::fromEncoded(location.trimmed()));
        result.error = redirectRefusal(url, target);
        if (!result.error.isEmpty())
            co_return result;
        ++result.redirects;
        // Never set back to true: a 301 followed by a 302 leaves it false, since one temporary
        // step makes the final address unfit to store.
        if (result.status != 301 && result.status != 308)
            result.allRedirectsPermanent = false;
        url = target;
    }
}

} // namespace halcyra::indexer
