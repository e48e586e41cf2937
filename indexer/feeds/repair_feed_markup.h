#pragma once

// Mends, before the XML parser sees them, the faults of real feeds that would make it lose text or
// structure:
//   - an entity XML does not define: an HTML one ("&nbsp;", "&eacute;") becomes its character, any other
//     name stays as text, and so does an "&" that starts no entity at all ("Tom & Jerry", "?a=1&b=2");
//   - a character reference to a C1 control ("&#146;") means the windows-1252 character of that byte, as
//     in browsers; one to a character XML forbids is dropped, as is such a character written out;
//   - markup written straight into an element that holds HTML as text (RSS <description>, <title>,
//     <content:encoded>, Atom text that is not XHTML) becomes text, so that "<br>" or an unclosed "<p>"
//     cannot end the element, or the item, early; a "<" that starts no markup at all becomes text too.
// Comments, CDATA sections, processing instructions and the document type declaration are left as they
// are. Entities the document declares itself are kept for the parser.

#include "indexer/feeds/feed_warnings.h"

#include <QString>

namespace halcyra::indexer {

QString repairFeedMarkup(const QString& text, FeedWarnings& warnings);

} // namespace halcyra::indexer
