#pragma once

// Helpers of the indexer's tests: the feed fixtures and a way to name one field of a parsed feed.

#include "indexer/feeds/parse_feed.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace halcyra::indexer::testing {

inline QString feedFixturePath(const QString& name) {
    return QStringLiteral(HALCYRA_FIXTURES_DIR "/feeds/") + name;
}

inline QByteArray readFeedFixture(const QString& name) {
    QFile file(feedFixturePath(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return file.readAll();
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
