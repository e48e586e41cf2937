#pragma once

// Atom 1.0 (RFC 4287) and its predecessor Atom 0.3: text constructs of every type (text, html, xhtml; 0.3's
// escaped, xml and base64 modes), alternate and enclosure links, xml:base, entry authors inherited from
// the feed, categories, and the Media RSS and iTunes pictures entries carry.

#include "indexer/feeds/feed_warnings.h"
#include "indexer/feeds/parsed_feed.h"

#include <QUrl>
#include <libxml/tree.h>

namespace halcyra::indexer {

bool isAtomRoot(const xmlNode* root);

// The feed of a document whose root isAtomRoot(). Its warnings are left in `warnings`.
ParsedFeed readAtomFeed(xmlNode* root, const QUrl& documentUrl, FeedWarnings& warnings);

} // namespace halcyra::indexer
