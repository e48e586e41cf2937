#pragma once

// Downloads the web page whose feeds `discover` lists, under the rules feeds are fetched by
// (indexer/fetch/http_exchange.h): http or https, no user name or password in the address, at most
// limits::publisherRedirects redirects and never from https to http; at most limits::publisherPageBytes
// of body; the whole exchange within the time limit. The User-Agent names this program
// ("halcyra-indexer/VERSION").

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <qcoro/qcorotask.h>

#include <chrono>
#include <optional>

namespace halcyra::indexer {

struct FetchedPage {
    QByteArray body;
    std::optional<QString> contentType;
    QUrl url;      // where the page was found, after redirects: its links resolve against it
    QString error; // why there is no page, for people; empty when there is one
};

// The page at `url` (a 200 response whose content type is HTML), or a FetchedPage whose error says why not.
// Pass a named url (GCC 12 can destroy a temporary made inside a co_await expression twice).
QCoro::Task<FetchedPage> fetchPage(QUrl url, std::chrono::milliseconds timeLimit);

} // namespace halcyra::indexer
