/*
 * Runs one HTTP exchange for a page and turns its outcome into a FetchedPage that holds either the
 * page or just an error. The exchange's own error is checked first, then the status, then the
 * content type, so the message gives the earliest reason. The body, type and final address are
 * filled in only when all three checks pass.
 */
#include "indexer/discovery/fetched_page.h"

#include "indexer/fetch/http_exchange.h"
#include "main/app_limits.h"

#include <QNetworkAccessManager>

namespace halcyra::indexer {

QCoro::Task<FetchedPage> fetchPage(QUrl url, std::chrono::milliseconds timeLimit) {
    // The manager and the request are locals of the coroutine, so they stay alive while it is
    // suspended in the co_await below.
    QNetworkAccessManager network;
    const ExchangeRequest request{.url = url,
                                  .headers = {{"Accept", "text/html,application/xhtml+xml"}},
                                  .timeLimit = timeLimit,
                                  .maxBodyBytes = limits::publisherPageBytes,
                                  .what = QStringLiteral("page")};
    QCoro::Task<ExchangeResult> exchanging = runExchange(network, request);
    ExchangeResult result = co_await std::move(exchanging);

    FetchedPage page;
    // The test below looks for "html" anywhere in the lower-cased value, which accepts both
    // "text/html; charset=utf-8" and "application/xhtml+xml".
    const QByteArray contentType = result.header("content-type");
    if (!result.error.isEmpty())
        page.error = result.error;
    else if (result.status != 200)
        page.error = QStringLiteral("the server answered HTTP %1").arg(result.status);
    else if (!contentType.toLower().contains("html"))
        page.error =
            QStringLiteral("not a web page (content type \"%1\")").arg(QString::fromLatin1(contentType));
    if (!page.error.isEmpty())
        co_return page;
    page.body = std::move(result.body);
    if (result.hasHeader("content-type"))
        page.contentType = QString::fromLatin1(contentType);
    page.url = result.finalUrl;
    co_return page;
}

} // namespace halcyra::indexer
