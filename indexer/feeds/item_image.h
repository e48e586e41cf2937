#pragma once

// The picture of a feed item, from the elements feeds give it in, best first: a Media RSS picture
// (media:content that is an image, directly or in a media:group; the widest when there are several), else
// a Media RSS thumbnail (the widest), else an image enclosure (RSS <enclosure>, Atom <link
// rel="enclosure">), else the iTunes image. Addresses are resolved against xml:base and the feed's address.
// The size comes with a Media RSS picture or thumbnail that states it in its width and height attributes.

#include <QString>
#include <QUrl>
#include <libxml/tree.h>

#include <optional>

namespace halcyra::indexer {

struct FeedNamespace;

struct ItemImage {
    QString url; // empty when the item has no picture
    // In pixels, as the feed states them; nothing when it does not, or not as a positive whole number.
    std::optional<int> width;
    std::optional<int> height;
};

// `core`: the namespace of the feed's own elements (RSS or Atom), where its enclosures are.
ItemImage itemImage(const xmlNode* item, const FeedNamespace& core, const QUrl& documentUrl);

} // namespace halcyra::indexer
