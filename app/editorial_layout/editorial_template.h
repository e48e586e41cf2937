#pragma once

// The reading template of a story: chosen from the length of its readable text, the natural size of
// its image (none until the image has been loaded) and its category. The reader lays a story out
// by it; the value is recomputed whenever the inputs change and never stored.

#include "news_data/news_article.h"

#include <QSize>

#include <optional>

namespace halcyra {

enum class EditorialTemplate { compact, classic, hero, photo, magazine, longform };

// The width an image must reach to count as large: 900 when the reader is at least 600 wide,
// otherwise 600.
int editorialMinWidth(double availableWidth);

// `textLength` counts UTF-16 code units; only the story's category is read.
EditorialTemplate editorialTemplate(const NewsArticle& story, qsizetype textLength,
                                    const std::optional<QSize>& imageSize, int minWidth);

} // namespace halcyra
