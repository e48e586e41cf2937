/*
 * Builds a conditional request, waits for a slot of the feed's host, runs the exchange and sorts
 * its result by HTTP status into a response. The response starts out as Failed, so an early return
 * only has to fill in the error. The fetcher may be destroyed while a fetch is suspended, so each
 * fetch shares ownership of the network manager and of the flag that tells it so.
 */
#include "indexer/fetch/feed_fetcher.h"

#include "indexer/fetch/http_exchange.h"
#include "indexer/fetch/retry_after.h"
#include "main/reply_deleter.h"

#include <QDateTime>

namespace halcyra::indexer {

QByteArray feedAcceptHeader() {
    return "application/rss+xml, application/atom+xml, application/feed+json, application/json, "
           "application/xml, text/xml, */*;q=0.1";
}

FeedFetcher::FeedFetcher(HostSlots& hostSlots, FetchOptions options)
    : hostSlots_(hostSlots), options_(options) {}

// Clears the flag before aborting, so that a fetch still queued for a slot gives up when it
// resumes instead of starting a request.
FeedFetcher::~FeedFetcher() {
    *alive_ = false;
    abortReplies(*network_);
}

QCoro::Task<FeedResponse> FeedFetcher::fetch(FeedRequest request) {
    ExchangeRequest exchange;
    exchange.url = request.url;
    exchange.headers = {{"Accept", feedAcceptHeader()}};
    if (!request.etag.isEmpty())
        exchange.headers.append({"If-None-Match", request.etag.toLatin1()});
    if (!request.lastModified.isEmpty())
        exchange.headers.append({"If-Modified-Since", request.lastModified.toLatin1()});
    exchange.timeLimit = options_.timeLimit;
    exchange.maxBodyBytes = options_.maxBodyBytes;
    exchange.what = QStringLiteral("feed");

    FeedResponse response;
    response.finalUrl = request.url;
    const QString refusal = fetchAddressRefusal(request.url);
    if (!refusal.isEmpty()) {
        response.error = refusal;
        co_return response;
    }
    // Copied before the first co_await: after it the fetcher may be gone, so nothing below that
    // point touches a member.
    const std::shared_ptr<bool> alive = alive_;
    const std::shared_ptr<QNetworkAccessManager> network = network_;
    auto acquiring = hostSlots_.acquire(request.url);
    // Held until the coroutine ends, so redirects to other hosts still count against the host of
    // the requested address.
    const HostSlots::Lease lease = co_await std::move(acquiring);
    if (!*alive) {
        response.error = QStringLiteral("the fetch was cancelled");
        co_return response;
    }
    auto running = runExchange(*network, std::move(exchange));
    ExchangeResult result = co_await std::move(running);

    response.status = result.status;
    response.finalUrl = result.finalUrl;
    // The count is tested too because allRedirectsPermanent is also true when no redirect was
    // followed.
    if (result.answered && result.redirects > 0 && result.allRedirectsPermanent)
        response.movedTo = result.finalUrl;
    if (!result.error.isEmpty()) {
        response.error = result.error;
        co_return response;
    }
    const QString etag = QString::fromLatin1(result.header("etag"));
    const QString lastModified = QString::fromLatin1(result.header("last-modified"));
    switch (result.status) {
    case 200:
        response.outcome = FeedResponse::Outcome::Fresh;
        response.body = std::move(result.body);
        if (result.hasHeader("content-type"))
            response.contentType = QString::fromLatin1(result.header("content-type"));
        response.etag = etag;
        response.lastModified = lastModified;
        break;
    case 304:
        response.outcome = FeedResponse::Outcome::NotModified;
        // A 304 may leave out the validators; keeping the request's lets the next fetch be
        // conditional again.
        response.etag = etag.isEmpty() ? request.etag : etag;
        response.lastModified = lastModified.isEmpty() ? request.lastModified : lastModified;
        break;
    case 429:
    case 503:
        if (result.hasHeader("retry-after"))
            response.retryAfter =
                parseRetryAfter(result.header("retry-after"), QDateTime::currentDateTimeUtc());
        response.error = QStringLiteral("the server answered HTTP %1").arg(result.status);
        break;
    // Other 2xx answers, such as 204 or 206, land here too and stay Failed.
    default:
        response.error = QStringLiteral("the server answered HTTP %1").arg(result.status);
    }
    co_return response;
}

} // namespace halcyra::indexer
