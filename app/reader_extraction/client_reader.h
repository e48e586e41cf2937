#pragma once

// Downloads a publisher page and extracts its readable content for reader mode. Every refusal (scheme,
// status, size, content type, undecodable or too-thin page) and every error completes with nothing;
// extract() never throws. Decoding and extraction run on a worker thread with copies of their inputs.
// Redirects are followed, at most limits::publisherRedirects of them and never from https to http.
//
// The reader screen creates one ClientReader per load. Dropping it cancels a download in flight: the
// pending extract() then completes with nothing on a later turn of the event loop (never inside the
// destructor), and its HTTP client lives until then.

#include "main/app_limits.h"
#include "news_data/news_article.h"
#include "reader_extraction/reader_result.h"

#include <QNetworkAccessManager>
#include <QString>
#include <QUrl>
#include <qcoro/qcorotask.h>

#include <chrono>
#include <memory>
#include <optional>

namespace halcyra {

class ClientReader {
  public:
    static constexpr std::chrono::milliseconds defaultTimeLimit{14'000}; // sending to the last body byte
    static constexpr qint64 maxBodyBytes = limits::publisherPageBytes;   // inclusive
    static constexpr char acceptHeader[] = "text/html,application/xhtml+xml";
    static constexpr char userAgent[] = "Mozilla/5.0 (compatible; HALCYRANewsReader/1.0)";

    explicit ClientReader(std::chrono::milliseconds timeLimit = defaultTimeLimit);
    ~ClientReader();
    ClientReader(const ClientReader&) = delete;
    ClientReader& operator=(const ClientReader&) = delete;

    // Reads the article's original_url (the page), language (decoding fallback) and title.
    // Pass a named article: GCC 12 can destroy a temporary made inside a co_await expression twice.
    QCoro::Task<std::optional<ReaderResult>> extract(NewsArticle article);

  private:
    struct Page {
        QByteArray body;
        std::optional<QString> contentType;
    };
    // The body of a 200 HTML response within the size and time limits, or nothing.
    QCoro::Task<std::optional<Page>> download(QUrl url);

    std::shared_ptr<QNetworkAccessManager> network_; // shared with the downloads in flight
    std::chrono::milliseconds timeLimit_;
};

} // namespace halcyra
