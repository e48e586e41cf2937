// Feeds that are cut off anywhere, or written to harm whoever reads them: each reads what it can, never
// more than it holds, and never crashes (the sanitizer build checks the memory of every attempt).

#include "indexer/feeds/feed_error.h"
#include "indexer_test_support.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace halcyra::indexer::testing {
namespace {

std::optional<ParsedFeed> tryParse(const QByteArray& body) {
    try {
        return parseFeed(body, {fixtureUrl, std::nullopt});
    } catch (const FeedError&) {
        return std::nullopt;
    }
}

// Cut after every byte, a feed gives the items it completed before the cut, exactly as the whole feed
// gives them: an item the cut goes through is left out rather than read with a cut title or address.
TEST(FeedRobustness, EveryCutGivesTheItemsCompletedBeforeIt) {
    for (const char* name : {"rss-2.0.xml", "atom-1.0.xml", "json-feed-1.0.json", "rss-utf-16le-bom.xml",
                             "rss-stray-markup.xml"}) {
        const QByteArray whole = readFeedFixture(QString::fromUtf8(name));
        const std::optional<ParsedFeed> full = tryParse(whole);
        ASSERT_TRUE(full) << name;
        std::size_t itemsSoFar = 0;
        for (qsizetype cut = 0; cut < whole.size(); ++cut) {
            const std::optional<ParsedFeed> part = tryParse(whole.first(cut));
            if (!part)
                continue;
            ASSERT_LE(part->items.size(), full->items.size()) << name << " cut at " << cut;
            EXPECT_GE(part->items.size(), itemsSoFar) << name << " cut at " << cut;
            itemsSoFar = part->items.size();
            for (std::size_t i = 0; i < part->items.size(); ++i)
                EXPECT_EQ(part->items[i], full->items[i]) << name << " cut at " << cut << ", item " << i;
        }
        EXPECT_EQ(itemsSoFar, full->items.size()) << name;
    }
}

// Entities that name files (or a DTD that would declare them) are never read: the feed reads from its own
// bytes alone.
TEST(FeedRobustness, ExternalEntitiesAndDtdsAreNeverLoaded) {
    QTemporaryDir folder;
    const QString secret = folder.filePath(QStringLiteral("secret.txt"));
    const QString dtd = folder.filePath(QStringLiteral("secret.dtd"));
    for (const auto& [path, text] : {std::pair{secret, QByteArray("TOPSECRET")},
                                     std::pair{dtd, QByteArray("<!ENTITY leak \"TOPSECRET\">")}}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    const QString secretUrl = QUrl::fromLocalFile(secret).toString();
    const QString dtdUrl = QUrl::fromLocalFile(dtd).toString();
    const QString body =
        QStringLiteral("<rss version=\"2.0\"><channel><title>t%1</title><item><title>i%1</title>"
                       "<link>https://example.com/%1</link></item></channel></rss>");
    const QString feeds[] = {
        QStringLiteral("<!DOCTYPE rss [<!ENTITY xxe SYSTEM \"%1\">]>").arg(secretUrl) +
            body.arg(QStringLiteral("&xxe;")),
        QStringLiteral("<!DOCTYPE rss [<!ENTITY xxe SYSTEM \"%1\">]>").arg(secret) +
            body.arg(QStringLiteral("&xxe;")),
        QStringLiteral("<!DOCTYPE rss [<!ENTITY % p SYSTEM \"%1\"> %p;]>").arg(dtdUrl) +
            body.arg(QStringLiteral("&leak;")),
        QStringLiteral("<!DOCTYPE rss SYSTEM \"%1\">").arg(dtdUrl) + body.arg(QStringLiteral("&leak;")),
    };
    for (const QString& feed : feeds) {
        const std::optional<ParsedFeed> parsed = tryParse(feed.toUtf8());
        ASSERT_TRUE(parsed) << feed.toStdString();
        const std::string everything =
            (parsed->title + parsed->items.at(0).title + parsed->items.at(0).link).toStdString();
        EXPECT_EQ(everything.find("TOPSECRET"), std::string::npos) << feed.toStdString();
    }
}

TEST(FeedRobustness, EntityBombsAndDeepNestingStaySmallAndQuick) {
    // HTML in a title nested past what the HTML parser follows (256 levels), then XML nested past what the
    // XML parser follows: what comes before is read.
    QByteArray deep = "<rss version=\"2.0\"><channel><item><title><![CDATA[before ";
    for (int i = 0; i < 50000; ++i)
        deep += "<b>";
    deep += "deep]]></title><link>https://example.com/1</link></item><item><title>x</title>";
    for (int i = 0; i < 50000; ++i)
        deep += "<a>";
    const QByteArray bodies[] = {readFeedFixture(QStringLiteral("billion-laughs.xml")), deep};
    for (const QByteArray& body : bodies) {
        QElapsedTimer timer;
        timer.start();
        const std::optional<ParsedFeed> parsed = tryParse(body);
        EXPECT_LT(timer.elapsed(), 10000);
        if (!parsed)
            continue;
        qsizetype largest = parsed->title.size();
        for (const FeedItem& item : parsed->items)
            largest = std::max({largest, item.title.size(), item.summary.size(), item.content.size()});
        EXPECT_LT(largest, body.size());
    }
    const std::optional<ParsedFeed> parsed = tryParse(deep);
    ASSERT_TRUE(parsed);
    ASSERT_EQ(parsed->items.size(), 1u);
    EXPECT_EQ(parsed->items[0].title, QStringLiteral("before"));
    EXPECT_EQ(parsed->items[0].link, QStringLiteral("https://example.com/1"));
}

} // namespace
} // namespace halcyra::indexer::testing
