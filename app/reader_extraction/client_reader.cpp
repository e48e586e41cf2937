#include "reader_extraction/client_reader.h"

#include "main/reply_deadline.h"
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

constexpr qint64 readBufferBytes = 1 << 20;

struct ReplyDeleter {
    void operator()(QNetworkReply* reply) const {
        reply->disconnect();
        reply->deleteLater();
    }
};

bool isWebScheme(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

// A declared length over the cap refuses the page before its body arrives (only when the length is the
// body's own, not that of a compressed transfer).
bool declaresOversizedBody(const QNetworkReply& reply) {
    if (reply.hasRawHeader("content-encoding"))
        return false;
    bool ok = false;
    const qint64 length = reply.header(QNetworkRequest::ContentLengthHeader).toLongLong(&ok);
    return ok && length > ClientReader::maxBodyBytes;
}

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
    : network_(std::make_shared<QNetworkAccessManager>()), timeLimit_(timeLimit) {}

ClientReader::~ClientReader() {
    for (QNetworkReply* reply : network_->findChildren<QNetworkReply*>())
        QMetaObject::invokeMethod(reply, &QNetworkReply::abort, Qt::QueuedConnection);
}

QCoro::Task<std::optional<ReaderResult>> ClientReader::extract(NewsArticle article) {
    const QUrl url(article.original_url(), QUrl::TolerantMode);
    if (!url.isValid() || !isWebScheme(url))
        co_return std::nullopt;
    try {
        std::optional<Page> page = co_await download(url);
        if (!page)
            co_return std::nullopt;
        // Links resolve against the page that was asked for, not a redirect target.
        const QString pageUrl = url.toString(QUrl::FullyEncoded);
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
    const std::shared_ptr<QNetworkAccessManager> network = network_;
    const std::unique_ptr<QNetworkReply, ReplyDeleter> reply(network->get(request));
    reply->setReadBufferSize(readBufferBytes);

    // The body is read as it arrives and the transfer buffers at most readBufferBytes ahead of it, so an
    // oversized body is never held much beyond the cap.
    QByteArray body;
    bool refused = false;
    const auto refuse = [&refused, reply = reply.get()] {
        refused = true;
        QMetaObject::invokeMethod(reply, &QNetworkReply::abort, Qt::QueuedConnection);
    };
    QObject::connect(reply.get(), &QNetworkReply::metaDataChanged, reply.get(), [&, r = reply.get()] {
        if (!refused && declaresOversizedBody(*r))
            refuse();
    });
    QObject::connect(reply.get(), &QNetworkReply::readyRead, reply.get(), [&, r = reply.get()] {
        if (refused)
            return;
        body += r->readAll();
        if (body.size() > maxBodyBytes)
            refuse();
    });

    const ReplyDeadline deadline(reply.get(), timeLimit_);
    co_await qCoro(reply.get()).waitForFinished();
    if (refused || reply->error() != QNetworkReply::NoError)
        co_return std::nullopt;
    body += reply->readAll();
    if (reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() != 200 ||
        body.size() > maxBodyBytes)
        co_return std::nullopt;
    const QByteArray contentType = reply->rawHeader("content-type");
    if (!contentType.toLower().contains("html"))
        co_return std::nullopt;
    co_return Page{std::move(body), reply->hasRawHeader("content-type")
                                        ? std::optional(QString::fromLatin1(contentType))
                                        : std::nullopt};
}

} // namespace halcyra
