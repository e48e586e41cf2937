/*
 * Turns an article's web address into reader content in two stages joined by coroutines. extract()
 * checks the address, awaits download() for the page on the event loop, then hands the bytes to
 * decodeAndExtract() through QtConcurrent, so that parsing does not block that loop. Both
 * coroutines may outlive the object, so what they need after a suspension sits in their own
 * frames.
 */
#include "reader_extraction/client_reader.h"

#include "main/app_limits.h"
#include "main/bounded_reply_body.h"
#include "main/reply_deadline.h"
#include "main/reply_deleter.h"
#include "main/trusted_certificate.h"
#include "reader_extraction/decode_publisher_html.h"
#include "reader_extraction/extract_html.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>
#include <qcoro/qcorofuture.h>
#include <qcoro/qcoronetworkreply.h>

#include <memory>

namespace halcyra {
namespace {

bool isWebScheme(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

// Runs on a pool thread. The catch keeps exceptions out of the future, so a failure gives the same
// empty result as an undecodable page.
std::optional<ReaderResult> decodeAndExtract(const QByteArray& body,
                                             const std::optional<QString>& contentType,
                                             const QString& language, const QString& pageUrl,
                                             const QString& title) {
    try {
        const std::optional<QString> text = decodePublisherHtml(body, contentType, language);
        return text ? extractHtml(*text, pageUrl, title) : std::nullopt;
    } catch (...) {
        return std::nullopt;
    }
}

} // namespace

ClientReader::ClientReader(std::chrono::milliseconds timeLimit)
    : network_(std::make_shared<QNetworkAccessManager>()), timeLimit_(timeLimit) {
    TrustedCertificate::applyTo(*network_);
}

ClientReader::~ClientReader() {
    // Replies are children of the manager that made them, which is how they are found. abort()
    // emits finished() directly and would resume download() inside this destructor, so the call is
    // queued.
    for (QNetworkReply* reply : network_->findChildren<QNetworkReply*>())
        QMetaObject::invokeMethod(reply, &QNetworkReply::abort, Qt::QueuedConnection);
}

QCoro::Task<std::optional<ReaderResult>> ClientReader::extract(NewsArticle article) {
    const QUrl url(article.original_url(), QUrl::TolerantMode);
    if (!url.isValid() || !isWebScheme(url))
        co_return std::nullopt;
    try {
        QCoro::Task<std::optional<Page>> downloading = download(url);
        std::optional<Page> page = co_await std::move(downloading);
        if (!page)
            co_return std::nullopt;
        // Links resolve against the page that was asked for, not a redirect target.
        const QString pageUrl = url.toString(QUrl::FullyEncoded);
        // The reader may already be destroyed here, so the job is fed from the frame's own page,
        // article and pageUrl.
        QFuture<std::optional<ReaderResult>> extraction =
            QtConcurrent::run(decodeAndExtract, std::move(page->body), std::move(page->contentType),
                              article.language(), pageUrl, article.title());
        co_return co_await extraction;
    } catch (...) {
        co_return std::nullopt;
    }
}

// Touches `this` only before its first suspension: the reader may be gone when it resumes.
QCoro::Task<std::optional<ClientReader::Page>> ClientReader::download(QUrl url) {
    QNetworkRequest request(url);
    request.setRawHeader("Accept", acceptHeader);
    request.setRawHeader("User-Agent", userAgent);
    // Publishers move their pages, so redirects are followed: a few hops, and never from https to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(limits::publisherRedirects);
    // Declared before the reply, so this share of the manager is released after it.
    const std::shared_ptr<QNetworkAccessManager> network = network_;
    const OwnedReply reply(network->get(request));

    BoundedReplyBody body(reply.get(), maxBodyBytes);
    // timeLimit_ is a member, so it has to be read ahead of the first co_await.
    const ReplyDeadline deadline(reply.get(), timeLimit_);
    auto finished = qCoro(reply.get()).waitForFinished();
    co_await std::move(finished);
    // An aborted reply ends here too, through error(). A missing status converts to 0 and is
    // refused.
    if (body.exceeded() || reply->error() != QNetworkReply::NoError ||
        reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() != 200)
        co_return std::nullopt;
    const QByteArray contentType = reply->rawHeader("content-type");
    // Lower-casing serves this test only, which accepts text/html and application/xhtml+xml alike;
    // a missing header is empty and fails.
    if (!contentType.toLower().contains("html"))
        co_return std::nullopt;
    co_return Page{body.take(), reply->hasRawHeader("content-type")
                                    ? std::optional(QString::fromLatin1(contentType))
                                    : std::nullopt};
}

} // namespace halcyra
