#pragma once

// The picture of a feed item, from the elements feeds give it in, best first: a Media RSS picture
// (media:content that is an image, directly or in a media:group; the widest when there are several), else
// a Media RSS thumbnail (the widest), else an image enclosure (RSS <enclosure>, Atom <link
// rel="enclosure">), else the iTunes image. Addresses are resolved against xml:base and the feed's address.

#include <QString>
#include <QUrl>
#include <libxml/tree.h>

namespace halcyra::indexer {

struct FeedNamespace;

// `core`: the namespace of the feed's own elements (RSS or Atom), where its enclosures are.
QString itemImage(const xmlNode* item, const FeedNamespace& core, const QUrl& documentUrl);

} // namespace halcyra::indexer
