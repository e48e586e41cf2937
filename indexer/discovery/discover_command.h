#pragma once

// `halcyra-indexer discover FILE|URL [--json] [--url URL]`: lists the feeds a web page names in its
// <link rel="alternate"> elements, one per line ("URL<TAB>type<TAB>title") or as a JSON array of
// {"url", "type", "title"}. A URL is fetched as fetched_page.h says.

#include "indexer/discovery/feed_link.h"

#include <QString>
#include <QStringList>
#include <nlohmann/json.hpp>

#include <vector>

namespace halcyra::indexer {

nlohmann::ordered_json discoveryJson(const std::vector<FeedLink>& links);
QString discoveryListing(const std::vector<FeedLink>& links);

int runDiscover(const QStringList& arguments);
QString discoverHelp();

} // namespace halcyra::indexer
