#pragma once

// One GET of the indexer's fetch layer (feeds, image probes), redirects followed here one hop at a time
// so that each hop is checked and its status seen:
//   - every address is http or https with a host and no user name or password (feeds people read are
//     often plain http, unlike the program's own servers);
//   - at most halcyra::limits::publisherRedirects redirects (301, 302, 303, 307, 308 with a Location),
//     never from https to http;
//   - the whole exchange, every hop and the body, within a time limit;
//   - at most a given number of body bytes, read while they stream in: past it the exchange either fails
//     or keeps the bytes read so far and stops (for reading only the start of a file).
// The body is inflated when the server compresses it (QNetworkAccessManager asks for gzip and inflates it).
// Failures are a result value: `error` says why, in one line.

#include <QByteArray>
#include <QList>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QString>
#include <QUrl>
#include <qcoro/qcorotask.h>

#include <chrono>
#include <utility>

namespace halcyra::indexer {

struct ExchangeRequest {
    QUrl url;
    // Sent on every hop, besides the User-Agent naming this program.
    QList<std::pair<QByteArray, QByteArray>> headers;
    std::chrono::milliseconds timeLimit{0};
    qint64 maxBodyBytes = 0;
    // What a body larger than maxBodyBytes means: a failure, or the end of what is wanted (its first
    // maxBodyBytes are kept and the transfer stops there).
    enum class OverLimit { Fail, KeepStart } overLimit = OverLimit::Fail;
    // Names what is fetched in the error about its size ("feed", "image").
    QString what = QStringLiteral("body");
};

struct ExchangeResult {
    int status = 0; // HTTP status of the last answer; 0 without one
    QUrl finalUrl;  // the address the last answer came from
    int redirects = 0;
    bool allRedirectsPermanent = true; // every redirect followed was a 301 or 308
    bool answered = false;             // the chain ended in an answer that is not a redirect
    QByteArray body;
    QList<QNetworkReply::RawHeaderPair> headers; // of the last answer
    QString error; // empty when there is an answer (of any status) with its body

    QByteArray header(const QByteArray& name) const;
    bool hasHeader(const QByteArray& name) const;
};

// The User-Agent of every request: "halcyra-indexer/VERSION".
QByteArray indexerUserAgent();

// Why `url` is not fetched (empty when it is): http or https, a host, no user name or password.
QString fetchAddressRefusal(const QUrl& url);

// Why a redirect from `from` to `to` is not followed (empty when it is).
QString redirectRefusal(const QUrl& from, const QUrl& to);

// Pass a named request (GCC 12 can destroy a temporary made inside a co_await expression twice).
QCoro::Task<ExchangeResult> runExchange(QNetworkAccessManager& network, ExchangeRequest request);

} // namespace halcyra::indexer
