// The bounds on what one feed can bring: items kept and lines of warnings.

#include "indexer/common/indexer_limits.h"
#include "indexer_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace halcyra::indexer::testing {
namespace {

// An RSS feed of the given items: each a link number and, when it has one, a date.
QByteArray rssFeed(const std::vector<std::pair<int, std::optional<QDateTime>>>& items) {
    QByteArray feed = "<rss version=\"2.0\"><channel><title>Many</title>";
    for (const auto& [number, date] : items) {
        feed += "<item><link>https://many.example.com/" + QByteArray::number(number) + "</link>";
        if (date)
            feed += "<pubDate>" + date->toString(Qt::RFC2822Date).toUtf8() + "</pubDate>";
        feed += "</item>";
    }
    return feed + "</channel></rss>";
}

int linkNumber(const FeedItem& item) {
    return item.link.section(QLatin1Char('/'), -1).toInt();
}

TEST(FeedLimits, AFeedWithTooManyItemsKeepsTheNewestInItsOrder) {
    const QDateTime start(QDate(2026, 12, 1), QTime(0, 0), Qt::UTC);
    const int dated = limits::itemsPerFeed + 50;
    std::vector<std::pair<int, std::optional<QDateTime>>> items;
    // Undated items first (where feeds put them does not matter: they count as the oldest), then dated
    // ones in a shuffled order of their dates: item n is (n * 7) mod `dated` hours after the start.
    for (int n = 0; n < 5; ++n)
        items.emplace_back(1000 + n, std::nullopt);
    for (int n = 0; n < dated; ++n)
        items.emplace_back(n, start.addSecs(3600LL * ((n * 7) % dated)));
    const ParsedFeed feed = parseFeed(rssFeed(items), {fixtureUrl, std::nullopt});

    ASSERT_EQ(int(feed.items.size()), limits::itemsPerFeed);
    EXPECT_TRUE(
        std::is_sorted(feed.items.begin(), feed.items.end(),
                       [](const FeedItem& a, const FeedItem& b) { return linkNumber(a) < linkNumber(b); }));
    const QDateTime oldestKept =
        std::min_element(feed.items.begin(), feed.items.end(), [](const auto& a, const auto& b) {
            return *a.published < *b.published;
        })->published.value();
    // The 200 newest of 250 hourly dates: the oldest kept is 50 hours after the start.
    EXPECT_EQ(oldestKept, start.addSecs(3600LL * 50));
    EXPECT_TRUE(feed.warnings.join(QLatin1Char('\n'))
                    .contains(QStringLiteral("the feed has 255 items; the newest 200 are kept")))
        << feed.warnings.join(QLatin1Char('\n')).toStdString();

    // Undated items are kept while there is room.
    const ParsedFeed small = parseFeed(rssFeed({{1, std::nullopt}, {2, start}}), {fixtureUrl, std::nullopt});
    EXPECT_EQ(small.items.size(), 2u);
}

TEST(FeedLimits, AFaultOnEveryItemMakesOneLineOfWarning) {
    QByteArray feed = "<rss version=\"2.0\"><channel><title>Dates</title>";
    for (int n = 0; n < 50; ++n)
        feed += "<item><title>" + QByteArray::number(n) + "</title><pubDate>soon " + QByteArray::number(n) +
                "</pubDate></item>";
    feed += "</channel></rss>";
    const ParsedFeed parsed = parseFeed(feed, {fixtureUrl, std::nullopt});
    EXPECT_EQ(parsed.items.size(), 50u);
    EXPECT_EQ(parsed.warnings,
              QStringList{QStringLiteral("unreadable date \"soon 0\" (and 49 more like it)")});
}

} // namespace
} // namespace halcyra::indexer::testing
