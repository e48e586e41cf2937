#pragma once

// Turning one item of a parsed feed into the story the client reads: which text is the title and the
// summary, which date counts, which picture, and the story's id, which stays the same as long as the feed
// keeps the item's id (or, for items without one, its address).

#include "indexer/feeds/feed_item.h"
#include "indexer/feeds/parsed_feed.h"
#include "indexer/sources/news_source.h"
#include "news_data/news_article.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace halcyra::indexer {

struct NormalisedItem {
    NewsArticle article;     // reader_ready false; published_at in UTC
    QString guid;            // the feed's own id of the item (FeedItem::id), may be empty
    bool datedByFeed = true; // false when published_at is firstSeen because the feed gave no date
};

// Nothing when the item cannot be a story: it has no http or https link, or no title and no text to make
// one from. `firstSeen` is the date of an item the feed gives none for.
std::optional<NormalisedItem> normaliseItem(const FeedItem& item, const NewsSource& source,
                                            const ParsedFeed& feed, const QDateTime& firstSeen);

// 24 hexadecimal digits of a SHA-256: of the source and the feed's id of the item when there is one, else of
// the canonical address.
QString articleIdFor(const QString& sourceId, const QString& guid, const QString& canonicalUrl);

} // namespace halcyra::indexer
