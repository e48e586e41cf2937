#pragma once

// Assembly of a feed's stories into its editorial entries. Pure functions of the feed's state and
// the window width.

#include "feed_view/feed_entry.h"

#include <QList>
#include <QString>

namespace halcyra {

// The narrowest image a story needs to be the first choice for the lead: 900 on a window at least
// 600 wide, 600 on a narrower one.
int leadMinWidth(double windowWidth);

// The story's declared image width, else the width its image URL suggests (0 when none).
qint64 storyImageWidth(const NewsArticle& story);

// The Today feed: the lead block chosen from `displayStories`, the event teaser for the first
// event, up to six stories of each category from `baseStories` and the rest under "latest".
QList<FeedEntry> todayEntries(const QList<NewsArticle>& displayStories, const QList<NewsArticle>& baseStories,
                              const QList<NewsEvent>& feedEvents, double windowWidth);

// Any other category: its heading, the first story, a mosaic of the next three when there are at
// least four, then the remaining stories one by one.
QList<FeedEntry> categoryEntries(const QString& category, const QList<NewsArticle>& baseStories);

} // namespace halcyra
