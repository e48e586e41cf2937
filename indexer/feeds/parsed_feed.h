#pragma once

// A feed as parsing leaves it: its own fields, its items in document order, and what was wrong with it.

#include "indexer/feeds/feed_item.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace halcyra::indexer {

struct ParsedFeed {
    // The format and version read, for people: "RSS 2.0", "RSS 1.0", "Atom 1.0", "JSON Feed 1.1", ...
    QString format;
    // Plain text.
    QString title;
    // Absolute address of the site the feed belongs to.
    QString link;
    // The language code as the feed writes it ("en-us", "fr"); empty when it names none.
    QString language;
    std::vector<FeedItem> items;
    // Faults that were read past (an undefined entity, a wrong character set, a cut-off end, ...), one
    // line each, for the log of the feed. A feed with warnings is still a feed.
    QStringList warnings;

    bool operator==(const ParsedFeed&) const = default;
};

} // namespace halcyra::indexer
