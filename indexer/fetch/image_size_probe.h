#pragma once

// Learns an image's width and height from the start of its file: a Range request for the first
// limits::imageProbeBytes (the transfer stops there also when the server ignores the Range and sends the
// whole file), read with QImageReader from the file's header, without decoding the image. The address
// rules and redirects are those of runExchange; the exchange holds a slot of the image's host and ends
// within limits::imageProbeTimeLimit.

#include "indexer/fetch/host_slots.h"

#include <QSize>
#include <QUrl>
#include <qcoro/qcorotask.h>

#include <optional>

namespace halcyra::indexer {

// The size, or nothing on any failure (address refused, HTTP error, time out, not an image, a header
// beyond the bytes read). Pass a named url (GCC 12 can destroy a temporary made inside a co_await
// expression twice).
QCoro::Task<std::optional<QSize>> probeImageSize(QUrl url, HostSlots& hostSlots);

} // namespace halcyra::indexer
