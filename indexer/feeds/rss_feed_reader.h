#pragma once

// RSS in all its versions: 0.91, 0.92 and 2.0 (root <rss>), and the RDF ones, 0.90 and 1.0 (root
// <rdf:RDF>, items beside the channel), with the modules feeds use for more fields: content:encoded,
// Dublin Core (dc:creator, dc:date, dc:subject, dc:language), Media RSS and iTunes pictures.

#include "indexer/feeds/feed_warnings.h"
#include "indexer/feeds/parsed_feed.h"

#include <QUrl>
#include <libxml/tree.h>

namespace halcyra::indexer {

bool isRssRoot(const xmlNode* root);

// The feed of a document whose root isRssRoot(). Its warnings are left in `warnings`.
ParsedFeed readRssFeed(xmlNode* root, const QUrl& documentUrl, FeedWarnings& warnings);

} // namespace halcyra::indexer
