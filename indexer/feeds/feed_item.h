#pragma once

// One item of a feed as the feed gives it: an RSS <item>, an Atom <entry> or a JSON Feed item. A plain
// value filled by the feed readers; turning it into a NewsArticle (which text is the summary, which date
// counts, whether the item is admitted) is the business of the steps after parsing.

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

namespace halcyra::indexer {

// Every member has a default, so that designated initializers may name only some of them.
struct FeedItem {
    // The feed's own id of the item (RSS guid, Atom id, JSON id, RDF about); else its link; else empty.
    QString id{};
    // Plain text: markup removed, entities decoded, white space collapsed.
    QString title{};
    // Absolute address of the story (relative links resolved against xml:base and the feed's address).
    QString link{};
    // In UTC; nothing when the feed gives no date or none that can be read (the caller then uses the time
    // it first saw the item).
    std::optional<QDateTime> published{};
    std::optional<QDateTime> updated{};
    // HTML fragments, plain-text forms escaped: the short description and the full content.
    QString summary{};
    QString content{};
    // The address that relative references inside summary and content resolve against.
    QString base{};
    // Names of the authors, joined with ", "; empty when the feed names none.
    QString author{};
    // Absolute address of the item's picture (media, enclosure or iTunes image); empty when none.
    QString image{};
    // The picture's size in pixels when the feed states it (Media RSS width and height attributes).
    std::optional<int> imageWidth{};
    std::optional<int> imageHeight{};
    // Categories and tags, trimmed, without repeats, in the feed's order.
    QStringList categories{};

    bool operator==(const FeedItem&) const = default;
};

} // namespace halcyra::indexer
