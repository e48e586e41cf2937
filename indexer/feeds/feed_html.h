#pragma once

// Converting between the two forms feed text comes in: plain text and HTML fragments.

#include <QString>

namespace halcyra::indexer {

// The text of an HTML fragment: tags removed (with the contents of scripts and styles), entities
// decoded, white space collapsed to single blanks.
QString htmlToText(const QString& html);

// Plain text as an HTML fragment: "&", "<", ">" and '"' escaped.
QString textToHtml(const QString& text);

} // namespace halcyra::indexer
