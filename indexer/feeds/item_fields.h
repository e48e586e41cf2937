#pragma once

// Field rules every feed format shares: dates, author names and categories as the items keep them.

#include "indexer/feeds/feed_warnings.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

namespace halcyra::indexer {

// The date written in `text`; nothing for an empty text, and nothing with a warning for one that cannot
// be read.
std::optional<QDateTime> readDate(const QString& text, FeedWarnings& warnings);

// Adds a category or tag: white space collapsed, empty ones and repeats left out.
void addCategory(QStringList& categories, const QString& category);

// Adds an author's name: white space collapsed; RSS's "address (Name)" gives the name; empty ones and
// repeats left out.
void addAuthor(QStringList& authors, const QString& author);

} // namespace halcyra::indexer
