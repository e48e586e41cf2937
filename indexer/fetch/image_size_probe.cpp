/*
 * Fetches the start of an image while holding a lease on its host's slots, then lets QImageReader
 * find the size in those bytes. The lease is a local of the coroutine, so it is given back when
 * the coroutine ends, on failure too.
 */
#include "indexer/fetch/image_size_probe.h"

#include "indexer/common/indexer_limits.h"
#include "indexer/fetch/http_exchange.h"

#include <QBuffer>
#include <QImageReader>
#include <QNetworkAccessManager>

namespace halcyra::indexer {

QCoro::Task<std::optional<QSize>> probeImageSize(QUrl url, HostSlots& hostSlots) {
    if (!fetchAddressRefusal(url).isEmpty())
        co_return std::nullopt;
    ExchangeRequest exchange;
    exchange.url = url;
    // Both ends of a Range are inclusive: a limit of 1000 bytes would ask for bytes=0-999.
    exchange.headers = {{"Accept", "image/*"},
                        {"Range", "bytes=0-" + QByteArray::number(limits::imageProbeBytes - 1)}};
    exchange.timeLimit = limits::imageProbeTimeLimit;
    exchange.maxBodyBytes = limits::imageProbeBytes;
    exchange.overLimit = ExchangeRequest::OverLimit::KeepStart;
    exchange.what = QStringLiteral("image");

    auto acquiring = hostSlots.acquire(url);
    const HostSlots::Lease lease = co_await std::move(acquiring);
    QNetworkAccessManager network;
    auto running = runExchange(network, std::move(exchange));
    ExchangeResult result = co_await std::move(running);
    if (!result.error.isEmpty() || (result.status != 200 && result.status != 206))
        co_return std::nullopt;

    // The buffer reads result.body in place, so result must outlive both buffer and reader.
    QBuffer buffer(&result.body);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty())
        co_return std::nullopt;
    co_return size;
}

} // namespace halcyra::indexer
