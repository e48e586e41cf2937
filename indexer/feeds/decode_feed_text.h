#pragma once

// Turns the bytes of a feed into text. The character set comes from a byte-order mark, else from the
// HTTP content-type header, else from the XML declaration, else UTF-8 (the order XML media types define),
// with two corrections for servers that label feeds wrongly: a body that is valid UTF-8 and declares no
// other set is UTF-8 whatever the header says, and a body that is not valid in the chosen set is tried in
// the next one. A body valid in none reads as UTF-8 with U+FFFD for the bad bytes when they are few, else
// as windows-1252. A body cut inside a character loses that character. Never fails.

#include "indexer/feeds/feed_warnings.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace halcyra::indexer {

// `contentType`: the raw content-type header value, when the body came over HTTP with one.
QString decodeFeedText(const QByteArray& body, const std::optional<QString>& contentType,
                       FeedWarnings& warnings);

} // namespace halcyra::indexer
