#pragma once

// The address under which a story is known whatever link it was reached by: two feeds, or two runs of one
// feed, that point at one page with different tracking parameters or fragments name the same story.

#include <QString>

namespace halcyra::indexer {

// The address trimmed, its fragment and tracking parameters removed, its scheme and host in lower case and a
// default port dropped; other query parameters stay, in their order. An address that cannot be read, or is
// not http or https, comes back trimmed and otherwise as it was.
QString canonicalUrl(const QString& url);

} // namespace halcyra::indexer
