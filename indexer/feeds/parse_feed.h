#pragma once

// Reading a feed: its bytes, as fetched or saved, into a ParsedFeed. Any format the indexer knows (RSS
// 0.90-2.0, RSS 1.0/RDF, Atom 1.0 and 0.3, JSON Feed 1.0 and 1.1) is recognised by its content, not by a
// name or a media type. Faults of real feeds are read past with a warning (see decodeFeedText,
// repairFeedMarkup, XmlFeedDocument); at most limits::itemsPerFeed items are kept, the newest.
//
// Failures: parseFeed throws FeedError when the body is not a feed or too little of it can be read; it
// throws nothing else.

#include "indexer/feeds/parsed_feed.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <optional>

namespace halcyra::indexer {

// What is known of a feed besides its bytes.
struct FeedOrigin {
    // Where the body came from: relative addresses resolve against it. May be empty (they stay relative).
    QUrl url;
    // The HTTP content-type header it came with; its charset wins over the XML declaration's.
    std::optional<QString> contentType;
};

ParsedFeed parseFeed(const QByteArray& body, const FeedOrigin& origin);

} // namespace halcyra::indexer
