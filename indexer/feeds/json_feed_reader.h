#pragma once

// JSON Feed 1.0 and 1.1: feed and item fields, authors of either version (1.0's "author", 1.1's
// "authors", the feed's inherited by items without their own), tags, pictures and relative addresses.
// Fields of the wrong type are left out. A feed cut off after some complete items gives those items.

#include "indexer/feeds/feed_warnings.h"
#include "indexer/feeds/parsed_feed.h"

#include <QByteArray>
#include <QUrl>

namespace halcyra::indexer {

// Whether the text is JSON rather than XML: its first character that is not white space is "{".
bool looksLikeJson(const QString& text);

// Throws FeedError when the text is not a JSON object with items, even once cut back to its last
// complete item.
ParsedFeed readJsonFeed(const QByteArray& utf8, const QUrl& documentUrl, FeedWarnings& warnings);

} // namespace halcyra::indexer
