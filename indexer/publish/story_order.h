#pragma once

// The order of the stories on the published pages.
//
// latestOrder: newest first by published_at; stories of the same instant by article_id, so that the
// order never depends on the order the stories came in.
//
// topOrder: the lead feed. Stories go newest first, a story dated after `now` (a source with a wrong
// clock) counting as published at `now`, so that it cannot hold the head of the feed for hours. Within
// the first screen (the first topScreenSize stories) a source has at most topStoriesPerSource
// stories: a story that would be one more of its source there is held back, and the held-back stories
// follow the first screen in their order, before the older ones. When the stories come from too few
// sources to fill the first screen that way, the held-back stories fill it.

#include "news_data/news_article.h"

#include <QDateTime>

#include <vector>

namespace halcyra::indexer {

inline constexpr int topScreenSize = 12;
inline constexpr int topStoriesPerSource = 2;

std::vector<NewsArticle> latestOrder(std::vector<NewsArticle> stories);

std::vector<NewsArticle> topOrder(std::vector<NewsArticle> stories, const QDateTime& now);

} // namespace halcyra::indexer
