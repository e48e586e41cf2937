/*
 * Turns the bytes of a feed into a ParsedFeed in a fixed order: decode to text, choose JSON or XML
 * by how the text starts, read it, cut the item list to the limit, and copy out the warnings. One
 * FeedWarnings is handed from step to step, so its lines are taken last. XML text is mended before
 * it is parsed, and the root element then picks the RSS or the Atom reader.
 */
#include "indexer/feeds/parse_feed.h"

#include "indexer/common/indexer_limits.h"
#include "indexer/feeds/atom_feed_reader.h"
#include "indexer/feeds/decode_feed_text.h"
#include "indexer/feeds/feed_error.h"
#include "indexer/feeds/json_feed_reader.h"
#include "indexer/feeds/repair_feed_markup.h"
#include "indexer/feeds/rss_feed_reader.h"
#include "indexer/feeds/xml_feed_document.h"

#include <algorithm>
#include <numeric>

namespace halcyra::indexer {
namespace {

// Keeps the newest limits::itemsPerFeed items, in the feed's order. Items without a date count as older
// than any dated one, and among themselves the earlier in the feed is the newer (feeds list newest first).
void keepNewestItems(ParsedFeed& feed, FeedWarnings& warnings) {
    const std::size_t total = feed.items.size();
    if (total <= std::size_t(limits::itemsPerFeed))
        return;
    std::vector<std::size_t> order(total);
    std::iota(order.begin(), order.end(), 0);
    // Dated items sort first, newest to oldest. Two undated ones compare equal, so it is the
    // stable sort that keeps them in feed order. Items dated the 3rd, none, the 5th, none give the
    // order 2, 0, 1, 3.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const auto& first = feed.items[a].published;
        const auto& second = feed.items[b].published;
        return first.has_value() != second.has_value() ? first.has_value() : first && *first > *second;
    });
    order.resize(limits::itemsPerFeed);
    // Sorting the indexes that are left restores feed order: with a limit of 3, the 2, 0, 1 above
    // becomes 0, 1, 2.
    std::sort(order.begin(), order.end());
    std::vector<FeedItem> kept;
    kept.reserve(order.size());
    for (std::size_t index : order)
        kept.push_back(std::move(feed.items[index]));
    feed.items = std::move(kept);
    warnings.add(
        QStringLiteral("items"),
        QStringLiteral("the feed has %1 items; the newest %2 are kept").arg(total).arg(limits::itemsPerFeed));
}

ParsedFeed readXmlFeed(const QString& text, const QUrl& url, FeedWarnings& warnings) {
    // The document owns the tree root points into, so it must live until the reader returns. Its
    // constructor throws when there is no root element, so root is not null below.
    const XmlFeedDocument document(repairFeedMarkup(text, warnings).toUtf8(), warnings);
    xmlNode* root = document.root();
    if (isRssRoot(root))
        return readRssFeed(root, url, warnings);
    if (isAtomRoot(root))
        return readAtomFeed(root, url, warnings);
    throw FeedError(QStringLiteral("not a feed: the document is <%1>")
                        .arg(QString::fromUtf8(reinterpret_cast<const char*>(root->name))));
}

} // namespace

ParsedFeed parseFeed(const QByteArray& body, const FeedOrigin& origin) {
    FeedWarnings warnings;
    const QString text = decodeFeedText(body, origin.contentType, warnings);
    if (text.trimmed().isEmpty())
        throw FeedError(QStringLiteral("the feed is empty"));
    ParsedFeed feed = looksLikeJson(text) ? readJsonFeed(text.toUtf8(), origin.url, warnings)
                                          : readXmlFeed(text, origin.url, warnings);
    keepNewestItems(feed, warnings);
    feed.warnings = warnings.lines();
    return feed;
}

} // namespace halcyra::indexer
