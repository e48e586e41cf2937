#pragma once

// The language of a story as the client's documents name it, from the code a source or a feed gives.

#include <QString>

namespace halcyra::indexer {

// "en-US" and "EN_gb" give "en"; Chinese gives "zh-Hans" (plain "zh", the script Hans, China, Singapore) or
// "zh-Hant" (the script Hant, Taiwan, Hong Kong, Macau); any other language its primary subtag in lower case
// ("pt-BR" gives "pt"). Empty when the code is empty or not a language tag.
QString articleLanguage(const QString& code);

} // namespace halcyra::indexer
