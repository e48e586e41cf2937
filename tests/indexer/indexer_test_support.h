#pragma once

// Helpers of the indexer's tests: the fixtures, a way to name one field of a parsed feed, and running the
// halcyra-indexer program.

#include "indexer/discovery/feed_link.h"
#include "indexer/feeds/parse_feed.h"
#include "indexer/sources/news_source.h"
#include "support/tool_run.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace halcyra::indexer {

// How failed expectations show the indexer's records.
inline void PrintTo(const FeedLink& link, std::ostream* out) {
    *out << "{" << link.url.toStdString() << " | " << link.type.toStdString() << " | "
         << link.title.toStdString() << "}";
}

inline void PrintTo(const NewsSource& source, std::ostream* out) {
    *out << "{url " << source.url.toStdString() << ", site " << source.siteUrl.toStdString() << ", name "
         << source.name.toStdString() << ", id " << source.sourceId.toStdString() << ", language "
         << source.language.toStdString() << ", region "
         << source.countryOrRegion.value_or("(none)").toStdString() << ", category "
         << source.category.toStdString() << ", role " << source.sourceRole.toStdString() << ", todo "
         << source.todo.join(',').toStdString() << "}";
}

} // namespace halcyra::indexer

namespace halcyra::indexer::testing {

inline QString feedFixturePath(const QString& name) {
    return QStringLiteral(HALCYRA_FIXTURES_DIR "/feeds/") + name;
}

// A file below tests/fixtures, e.g. "opml/nested-reader-export.opml".
inline QString fixturePath(const QString& name) {
    return QStringLiteral(HALCYRA_FIXTURES_DIR "/") + name;
}

inline QByteArray readFixtureFile(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

inline QByteArray readFeedFixture(const QString& name) {
    return readFixtureFile(feedFixturePath(name));
}

using halcyra::testing::ToolRun;

// Runs halcyra-indexer with the arguments, as a user runs it.
inline ToolRun runIndexer(const QStringList& arguments) {
    return halcyra::testing::runProgram(QStringLiteral(HALCYRA_INDEXER_BINARY), arguments);
}

// The address the fixtures are read as coming from.
inline const QUrl fixtureUrl{QStringLiteral("https://news.example.com/feeds/main.xml")};

inline QString dateField(const std::optional<QDateTime>& date) {
    return date ? date->toString(Qt::ISODateWithMs) : QString();
}

// One field of a parsed feed by name: "format", "title", "link", "language", "items" (their count), or
// "items[N].field" for an item's id, title, link, published, updated (ISO 8601 with milliseconds, empty
// when absent), summary, content, base, author, image or categories (joined with "|").
inline QString feedField(const ParsedFeed& feed, const QString& name) {
    static const QRegularExpression itemField(QStringLiteral("^items\\[(\\d+)\\]\\.(\\w+)$"));
    if (name == QLatin1String("format"))
        return feed.format;
    if (name == QLatin1String("title"))
        return feed.title;
    if (name == QLatin1String("link"))
        return feed.link;
    if (name == QLatin1String("language"))
        return feed.language;
    if (name == QLatin1String("items"))
        return QString::number(feed.items.size());
    const QRegularExpressionMatch match = itemField.match(name);
    const std::size_t index = match.captured(1).toUInt();
    if (!match.hasMatch() || index >= feed.items.size())
        return QStringLiteral("<no field %1>").arg(name);
    const FeedItem& item = feed.items[index];
    const QString field = match.captured(2);
    if (field == QLatin1String("id"))
        return item.id;
    if (field == QLatin1String("title"))
        return item.title;
    if (field == QLatin1String("link"))
        return item.link;
    if (field == QLatin1String("published"))
        return dateField(item.published);
    if (field == QLatin1String("updated"))
        return dateField(item.updated);
    if (field == QLatin1String("summary"))
        return item.summary;
    if (field == QLatin1String("content"))
        return item.content;
    if (field == QLatin1String("base"))
        return item.base;
    if (field == QLatin1String("author"))
        return item.author;
    if (field == QLatin1String("image"))
        return item.image;
    if (field == QLatin1String("categories"))
        return item.categories.join(QLatin1Char('|'));
    return QStringLiteral("<no field %1>").arg(name);
}

} // namespace halcyra::indexer::testing
