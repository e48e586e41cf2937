// A feed as the indexer reads it: any bytes, with a content-type line in front, parsed as a feed and
// every item normalised into a story that must survive the client's round trip. The first line is the
// content type (empty: no header), the rest the body.

#include "indexer/feeds/feed_error.h"
#include "indexer/feeds/parse_feed.h"
#include "indexer/normalise/normalise_item.h"

#include <cstdint>
#include <cstdlib>

using namespace halcyra;
using namespace halcyra::indexer;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    const qsizetype newline = input.indexOf('\n');
    const QByteArray contentType = newline < 0 ? QByteArray() : input.left(newline);
    const QByteArray body = newline < 0 ? input : input.mid(newline + 1);
    FeedOrigin origin{QUrl(QStringLiteral("https://feeds.example/news/feed.xml")), std::nullopt};
    if (!contentType.isEmpty())
        origin.contentType = QString::fromLatin1(contentType);
    const NewsSource source{.url = QStringLiteral("https://feeds.example/news/feed.xml"),
                            .sourceId = QStringLiteral("fuzz"),
                            .category = QStringLiteral("world"),
                            .sourceRole = QStringLiteral("CORE_NEWS")};
    const QDateTime seen = QDateTime::fromSecsSinceEpoch(1'797'000'000, Qt::UTC);
    try {
        const ParsedFeed feed = parseFeed(body, origin);
        for (const FeedItem& item : feed.items) {
            const std::optional<NormalisedItem> story = normaliseItem(item, source, feed, seen);
            // What the indexer publishes, the client reads back as the same story.
            if (story && NewsArticle::fromJson(QByteArrayView(story->article.toJsonText())) != story->article)
                std::abort();
        }
    } catch (const FeedError&) {
    }
    return 0;
}
