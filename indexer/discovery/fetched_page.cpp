#include "indexer/discovery/fetched_page.h"

#include "main/app_limits.h"
#include "main/bounded_reply_body.h"
#include "main/reply_deadline.h"
#include "main/reply_deleter.h"
#include "main/server_url.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <qcoro/qcoronetworkreply.h>

namespace halcyra::indexer {

QByteArray indexerUserAgent() {
    const QString version = QCoreApplication::applicationVersion();
    return QStringLiteral("halcyra-indexer/%1")
        .arg(version.isEmpty() ? QStringLiteral("0") : version)
        .toUtf8();
}

QCoro::Task<FetchedPage> fetchPage(QUrl url, std::chrono::milliseconds timeLimit) {
    FetchedPage page;
    if (!isAcceptableServerUrl(url)) {
        page.error = QStringLiteral("only https addresses are fetched (plain http only from this machine's "
                                    "loopback), with no user name or password");
        co_return page;
    }
    QNetworkAccessManager network;
    QNetworkRequest request(url);
    request.setRawHeader("Accept", "text/html,application/xhtml+xml");
    request.setRawHeader("User-Agent", indexerUserAgent());
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setMaximumRedirectsAllowed(limits::publisherRedirects);
    const OwnedReply reply(network.get(request));
    QString refusal;
    QObject::connect(
        reply.get(), &QNetworkReply::redirected, reply.get(), [&refusal, &reply](const QUrl& target) {
            const bool lessSafe = reply->url().scheme().toLower() == QLatin1String("https") &&
                                  target.scheme().toLower() != QLatin1String("https");
            if (lessSafe || !isAcceptableServerUrl(target)) {
                refusal =
                    QStringLiteral("refused the redirect to %1").arg(target.toString(QUrl::FullyEncoded));
                // Not from inside the reply's own signal.
                QMetaObject::invokeMethod(reply.get(), &QNetworkReply::abort, Qt::QueuedConnection);
                return;
            }
            emit reply->redirectAllowed();
        });
    BoundedReplyBody body(reply.get(), limits::publisherPageBytes);
    const ReplyDeadline deadline(reply.get(), timeLimit);
    auto finished = qCoro(reply.get()).waitForFinished();
    co_await std::move(finished);

    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QByteArray contentType = reply->rawHeader("content-type");
    if (!refusal.isEmpty())
        page.error = refusal;
    else if (body.exceeded())
        page.error = QStringLiteral("the page is larger than the %1 bytes read of a page")
                         .arg(limits::publisherPageBytes);
    else if (deadline.expired())
        page.error = QStringLiteral("no whole answer within %1 seconds").arg(timeLimit.count() / 1000.0);
    else if (reply->error() != QNetworkReply::NoError && status == 0)
        page.error = reply->errorString();
    else if (status != 200)
        page.error = QStringLiteral("the server answered HTTP %1").arg(status);
    else if (!contentType.toLower().contains("html"))
        page.error =
            QStringLiteral("not a web page (content type \"%1\")").arg(QString::fromLatin1(contentType));
    if (!page.error.isEmpty())
        co_return page;
    page.body = body.take();
    if (reply->hasRawHeader("content-type"))
        page.contentType = QString::fromLatin1(contentType);
    page.url = reply->url();
    co_return page;
}

} // namespace halcyra::indexer
