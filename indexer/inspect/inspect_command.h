#pragma once

// `halcyra-indexer inspect FILE|URL`: reads one feed, saved or fetched (FeedFetcher), as the indexer reads
// feeds and prints what it found, as a short listing or (--json) as one JSON object; the warnings go to
// standard error.

#include "indexer/feeds/parsed_feed.h"

#include <QString>
#include <QStringList>
#include <nlohmann/json.hpp>

namespace halcyra::indexer {

// {"title", "link", "language", "items": [{"id", "title", "link", "published", "updated", "summary",
// "author", "image", "categories"}]}: texts are strings (empty when the feed gives none), dates ISO 8601
// in UTC ("2026-12-15T08:00:00Z") or null.
nlohmann::ordered_json inspectJson(const ParsedFeed& feed);

// A few lines for the feed, a few for each item.
QString inspectListing(const ParsedFeed& feed);

// The options of the command line after "inspect"; prints, and returns the program's exit code.
int runInspect(const QStringList& arguments);

// The help text of the command.
QString inspectHelp();

} // namespace halcyra::indexer
