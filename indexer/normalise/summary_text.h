#pragma once

// The short text a story shows under its title, made from the HTML a feed gives.

#include <QString>

namespace halcyra::indexer {

// The plain text of `html` (see htmlToText), at most `maxUnits` UTF-16 units long plus the "…" that marks a
// cut. A longer text is cut at its last word break at or before `maxUnits`; a text that has no break in the
// second half of that span (Chinese, Japanese, Thai) is cut at `maxUnits` itself, never inside a surrogate
// pair or before a combining mark.
QString summaryText(const QString& html, int maxUnits = 300);

} // namespace halcyra::indexer
