// From a feed's item to the story the client reads: the fields a reader sees, the id that must not change
// between runs, and the items that cannot be stories.

#include "indexer/feeds/parse_feed.h"
#include "indexer/normalise/normalise_item.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace halcyra::indexer {
namespace {

const QDateTime firstSeen = QDateTime::fromString(QStringLiteral("2026-12-16T12:00:00Z"), Qt::ISODate);

QDateTime utc(const char* text) {
    return QDateTime::fromString(QString::fromLatin1(text), Qt::ISODateWithMs).toUTC();
}

ParsedFeed fixtureFeed(const char* name) {
    QFile file(QStringLiteral(HALCYRA_FIXTURES_DIR "/feeds/") + QString::fromLatin1(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return parseFeed(file.readAll(), {QUrl(QStringLiteral("https://news.example.com/feeds/main.xml")), {}});
}

NormalisedItem normalised(const FeedItem& item, const NewsSource& source, const ParsedFeed& feed = {}) {
    std::optional<NormalisedItem> result = normaliseItem(item, source, feed, firstSeen);
    EXPECT_TRUE(result.has_value()) << item.link.toStdString();
    return result.value_or(NormalisedItem{});
}

TEST(NormaliseItem, AnRssItemBecomesAStory) {
    const ParsedFeed feed = fixtureFeed("rss-2.0.xml");
    const NewsSource source{.url = QStringLiteral("https://gazette.example.com/feed.xml"),
                            .sourceId = QStringLiteral("gazette"),
                            .countryOrRegion = QStringLiteral("gb"),
                            .category = QStringLiteral("local"),
                            .sourceRole = QStringLiteral("LOCAL_NEWS")};
    const NormalisedItem item = normalised(feed.items.at(0), source, feed);
    const NewsArticle expected(NewsArticle::Fields{
        .article_id = QStringLiteral("c93b1efcf84ae0eadb71b50d"),
        .source_id = QStringLiteral("gazette"),
        .source_name = QStringLiteral("Harbour Town Gazette"),
        .title = QStringLiteral("Ferry timetable changes for winter"),
        .summary = QStringLiteral("The morning ferry leaves later from Monday."),
        .original_url = QStringLiteral("https://gazette.example.com/2026/12/ferry-timetable"),
        .canonical_url = QStringLiteral("https://gazette.example.com/2026/12/ferry-timetable"),
        .language = QStringLiteral("en"),
        .category = QStringLiteral("local"),
        .source_role = QStringLiteral("LOCAL_NEWS"),
        .country_or_region = QStringLiteral("GB"),
        .published_at = utc("2026-12-15T08:00:00Z"),
        .author = QStringLiteral("Mara Quill, Tomas Reed"),
        .tags = {QStringLiteral("Transport"), QStringLiteral("Local news")},
    });
    EXPECT_EQ(item.article, expected);
    EXPECT_EQ(item.article.published_at().timeSpec(), Qt::UTC);
    EXPECT_EQ(item.guid, QStringLiteral("gazette-4411"));
    EXPECT_TRUE(item.datedByFeed);
}

TEST(NormaliseItem, AnItemWithoutTitleOrDateTakesThemFromItsTextAndFirstSight) {
    const ParsedFeed feed = fixtureFeed("rss-0.92.xml");
    const NormalisedItem item = normalised(feed.items.at(0), {.sourceId = QStringLiteral("tides")}, feed);
    EXPECT_EQ(item.article.title(), QStringLiteral("High water at 06:12, low water at 12:30."));
    EXPECT_EQ(item.article.summary(), QStringLiteral("High water at 06:12, low water at 12:30."));
    EXPECT_EQ(item.article.source_name(), QStringLiteral("Tide tables"));
    EXPECT_EQ(item.article.published_at(), firstSeen);
    EXPECT_FALSE(item.datedByFeed);
    EXPECT_EQ(item.article.language(), QString());
    EXPECT_EQ(item.article.country_or_region(), std::nullopt);
    EXPECT_EQ(item.article.image_url(), QStringLiteral("http://tides.example.net/chart.png"));
    EXPECT_EQ(item.article.image_width(), std::nullopt);
    // The feed gives no id: the link stands for it.
    EXPECT_EQ(item.guid, QStringLiteral("http://tides.example.net/today"));
    EXPECT_EQ(item.article.article_id(), QStringLiteral("25fea7148e716295034dbcbd"));
}

TEST(NormaliseItem, AtomEntriesAndPictureSizes) {
    const ParsedFeed atom = fixtureFeed("atom-1.0.xml");
    const NewsSource river{.name = QStringLiteral(" River Courier "),
                           .sourceId = QStringLiteral("river"),
                           .language = QStringLiteral("zh-TW")};
    const NormalisedItem bridge = normalised(atom.items.at(0), river, atom);
    EXPECT_EQ(bridge.article.title(), QStringLiteral("Bridge repairs finished early"));
    EXPECT_EQ(bridge.article.source_name(), QStringLiteral("River Courier"));
    // The source's language wins over the feed's.
    EXPECT_EQ(bridge.article.language(), QStringLiteral("zh-Hant"));
    EXPECT_EQ(bridge.article.published_at(), utc("2026-12-15T06:00:00Z"));
    EXPECT_EQ(bridge.article.image_url(), QStringLiteral("https://river.example.com/images/bridge.jpg"));
    EXPECT_EQ(bridge.article.tags(),
              (QStringList{QStringLiteral("Roads and bridges"), QStringLiteral("local")}));
    // Only updated: that date counts, and it is the feed's.
    const NormalisedItem gauges = normalised(atom.items.at(1), river, atom);
    EXPECT_EQ(gauges.article.published_at(), utc("2026-12-14T06:00:00Z"));
    EXPECT_TRUE(gauges.datedByFeed);
    EXPECT_EQ(gauges.article.summary(), QStringLiteral("Levels are normal."));
    EXPECT_EQ(gauges.article.image_url(), QStringLiteral("https://river.example.com/gauges-wide.jpg"));
    EXPECT_EQ(gauges.article.image_width(), 480);
    EXPECT_EQ(gauges.article.image_height(), std::nullopt);
    // The feed's language when the source names none.
    EXPECT_EQ(normalised(atom.items.at(0), {.sourceId = QStringLiteral("river")}, atom).article.language(),
              QStringLiteral("en"));

    const ParsedFeed media = fixtureFeed("rss-media.xml");
    const NormalisedItem large = normalised(media.items.at(0), river, media);
    EXPECT_EQ(large.article.image_url(), QStringLiteral("https://pictures.example.com/1-large.jpg"));
    EXPECT_EQ(large.article.image_width(), 1200);
    EXPECT_EQ(large.article.image_height(), 800);
    const NormalisedItem group = normalised(media.items.at(1), river, media);
    EXPECT_EQ(group.article.image_width(), 1024);
    EXPECT_EQ(group.article.image_height(), std::nullopt);
}

TEST(NormaliseItem, ItemsThatCannotBeStories) {
    const NewsSource source{.sourceId = QStringLiteral("s")};
    const FeedItem items[] = {
        {.id = QStringLiteral("a"), .title = QStringLiteral("No link at all")},
        {.title = QStringLiteral("Relative link"), .link = QStringLiteral("/2026/story")},
        {.title = QStringLiteral("Not a web page"), .link = QStringLiteral("ftp://example.com/story")},
        {.title = QStringLiteral("A mail"), .link = QStringLiteral("mailto:desk@example.com")},
        {.title = QStringLiteral("   "),
         .link = QStringLiteral("https://example.com/1"),
         .summary = QStringLiteral("<p> </p>"),
         .content = QStringLiteral("<img src=\"a.jpg\">")},
    };
    for (const FeedItem& item : items)
        EXPECT_EQ(normaliseItem(item, source, {}, firstSeen), std::nullopt) << item.title.toStdString();
}

TEST(NormaliseItem, FieldsOfLiteralItems) {
    const NewsSource source{.name = QStringLiteral("Desk"),
                            .sourceId = QStringLiteral("desk"),
                            .countryOrRegion = QStringLiteral("Europe")};
    QStringList manyTags;
    for (int i = 1; i <= 14; ++i)
        manyTags.append(QStringLiteral(" tag %1 ").arg(i));
    const FeedItem item{
        .id = QStringLiteral("  x-1  "),
        .title = QStringLiteral("  Two\n   lines  "),
        .link = QStringLiteral("https://example.com/a?utm_source=rss#top"),
        .published = utc("2026-12-15T10:00:00+02:00"),
        .updated = utc("2026-12-15T11:00:00Z"),
        .summary = QString(),
        .content = QStringLiteral("<p>Body <img src='data:image/png;base64,AAA'> text</p>"
                                  "<img alt=x src=\"pics/1.jpg?w=1&amp;h=2\">"),
        .base = QStringLiteral("https://example.com/news/"),
        .author = QStringLiteral("  "),
        .categories = manyTags,
    };
    const NormalisedItem story = normalised(item, source);
    EXPECT_EQ(story.article.title(), QStringLiteral("Two lines"));
    EXPECT_EQ(story.guid, QStringLiteral("x-1"));
    EXPECT_EQ(story.article.original_url(), QStringLiteral("https://example.com/a?utm_source=rss#top"));
    EXPECT_EQ(story.article.canonical_url(), QStringLiteral("https://example.com/a"));
    // The summary falls back to the content.
    EXPECT_EQ(story.article.summary(), QStringLiteral("Body text"));
    EXPECT_EQ(story.article.published_at(), utc("2026-12-15T08:00:00Z"));
    EXPECT_EQ(story.article.author(), std::nullopt);
    EXPECT_EQ(story.article.country_or_region(), std::nullopt);
    // The first picture of the content that is a web address, resolved against the item's base.
    EXPECT_EQ(story.article.image_url(), QStringLiteral("https://example.com/news/pics/1.jpg?w=1&h=2"));
    EXPECT_EQ(story.article.image_width(), std::nullopt);
    ASSERT_EQ(story.article.tags().size(), 10);
    EXPECT_EQ(story.article.tags().first(), QStringLiteral("tag 1"));
    EXPECT_EQ(story.article.source_role(), QStringLiteral("CORE_NEWS"));
    EXPECT_FALSE(story.article.reader_ready());

    // A long summary makes a title of about a headline's length, cut at a word.
    const FeedItem untitled{.link = QStringLiteral("https://example.com/b"),
                            .summary =
                                QStringLiteral("The council met on Tuesday evening to discuss the new "
                                               "harbour wall, which has been delayed twice since spring.")};
    const QString title = normalised(untitled, source).article.title();
    EXPECT_EQ(title, QStringLiteral(
                         "The council met on Tuesday evening to discuss the new harbour wall, which has…"));
    // A summary of markup only gives no text: the content makes the title and the summary.
    const FeedItem markupOnly{.link = QStringLiteral("https://example.com/c"),
                              .summary = QStringLiteral("<p> <br/> </p>"),
                              .content = QStringLiteral("<p>Short text.</p>")};
    const NormalisedItem fromContent = normalised(markupOnly, source);
    EXPECT_EQ(fromContent.article.title(), QStringLiteral("Short text."));
    EXPECT_EQ(fromContent.article.summary(), QStringLiteral("Short text."));
}

TEST(ArticleId, StableFromTheFeedsIdElseFromTheCanonicalAddress) {
    EXPECT_EQ(
        articleIdFor(QStringLiteral("gazette"), QStringLiteral("gazette-4411"), QStringLiteral("https://x/")),
        QStringLiteral("c93b1efcf84ae0eadb71b50d"));
    // With an id, the address does not matter; the source does.
    EXPECT_EQ(articleIdFor(QStringLiteral("s"), QStringLiteral("1"), QStringLiteral("https://a/")),
              articleIdFor(QStringLiteral("s"), QStringLiteral("1"), QStringLiteral("https://b/")));
    EXPECT_NE(articleIdFor(QStringLiteral("s"), QStringLiteral("1"), QStringLiteral("https://a/")),
              articleIdFor(QStringLiteral("t"), QStringLiteral("1"), QStringLiteral("https://a/")));
    // Without one, the canonical address alone decides: the same page from any source, or after a change of
    // tracking parameters, keeps its id.
    EXPECT_EQ(articleIdFor(QStringLiteral("s"), QString(), QStringLiteral("http://tides.example.net/today")),
              QStringLiteral("8bfda48afdcc79f2a366e195"));
    EXPECT_EQ(articleIdFor(QStringLiteral("s"), QString(), QStringLiteral("https://a/")),
              articleIdFor(QStringLiteral("t"), QString(), QStringLiteral("https://a/")));
    const FeedItem first{.title = QStringLiteral("T"),
                         .link = QStringLiteral("https://example.com/p?utm_source=a")};
    const FeedItem again{.title = QStringLiteral("T"),
                         .link = QStringLiteral("https://example.com/p?utm_source=b")};
    EXPECT_EQ(normalised(first, {.sourceId = QStringLiteral("s")}).article.article_id(),
              normalised(again, {.sourceId = QStringLiteral("s")}).article.article_id());
    // Ids are safe in a file name or an address.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{24}$"))
                    .match(articleIdFor(QStringLiteral("s/ü"), QStringLiteral("<id>"), QString()))
                    .hasMatch());
}

} // namespace
} // namespace halcyra::indexer
