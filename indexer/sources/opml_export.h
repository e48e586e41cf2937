#pragma once

// Writes sources as OPML 2.0, which any feed reader imports: one folder outline per category, in the
// client's order of categories, holding an outline per source (text and title: its name, else its
// address; type "rss"; xmlUrl; htmlUrl and language when known); sources with no category yet follow
// the folders. The same sources always give the same bytes (no dates are written).

#include "indexer/sources/news_source.h"

#include <QByteArray>

#include <vector>

namespace halcyra::indexer {

QByteArray exportOpml(const std::vector<NewsSource>& sources);

} // namespace halcyra::indexer
