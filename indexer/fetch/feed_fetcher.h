#pragma once

// Downloads one feed for the indexer: a conditional GET (If-None-Match / If-Modified-Since from the
// validators of the last 200) under the rules of runExchange (http or https, at most
// halcyra::limits::publisherRedirects redirects and never from https to http, a time limit on the whole
// exchange, the body bounded while it streams), holding a slot of the feed's host (HostSlots) from the
// first request to the end of the last. Only 200 is a fresh feed and 304 an unchanged one; every other
// status, and every transport failure, is a failed fetch whose `error` says why in one line. Failures are
// a result value, never an exception.

#include "indexer/common/indexer_limits.h"
#include "indexer/fetch/host_slots.h"

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QString>
#include <QUrl>
#include <qcoro/qcorotask.h>

#include <chrono>
#include <memory>
#include <optional>

namespace halcyra::indexer {

struct FeedRequest {
    QUrl url;
    // Validators of the last 200 answer; may be empty.
    QString etag;
    QString lastModified;
};

struct FeedResponse {
    enum class Outcome { Fresh, NotModified, Failed };
    Outcome outcome = Outcome::Failed;
    int status = 0;                     // HTTP status of the last answer; 0 without one
    QByteArray body;                    // Fresh only
    std::optional<QString> contentType; // Fresh only
    QUrl finalUrl;                      // where the answer came from, after redirects
    // Set when the feed was reached through redirects that were all permanent (301/308) and the chain
    // ended in an answer (of any status): the address to store for next time.
    std::optional<QUrl> movedTo;
    // Of a Fresh answer; a NotModified answer carries the request's, or the new ones it sent.
    QString etag, lastModified;
    // A 429 or 503 answer's Retry-After (seconds or an HTTP date), never negative.
    std::optional<std::chrono::seconds> retryAfter;
    QString error; // for people, one line; empty unless Failed
};

struct FetchOptions {
    std::chrono::milliseconds timeLimit = limits::feedTimeLimit;
    qint64 maxBodyBytes = limits::feedBodyBytes;
};

class FeedFetcher {
  public:
    FeedFetcher(HostSlots& hostSlots, FetchOptions options = {});
    // Ends the fetches still running or waiting for a slot: they complete as Failed.
    ~FeedFetcher();
    FeedFetcher(const FeedFetcher&) = delete;
    FeedFetcher& operator=(const FeedFetcher&) = delete;

    // Pass a named request (GCC 12 destroys a temporary inside co_await twice).
    QCoro::Task<FeedResponse> fetch(FeedRequest request);

  private:
    HostSlots& hostSlots_;
    FetchOptions options_;
    // Shared with the fetches running: an aborted reply announces its end on a later turn of the event
    // loop, so the manager must outlive the fetcher until they have heard it.
    std::shared_ptr<QNetworkAccessManager> network_ = std::make_shared<QNetworkAccessManager>();
    // False once the fetcher is destroyed, for the fetches that wait for a slot meanwhile.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The Accept header of a feed request: the feed types first, anything else last.
QByteArray feedAcceptHeader();

} // namespace halcyra::indexer
