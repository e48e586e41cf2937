/*
 * Maps a feed's flags and entries to the enum values that tell QML what to draw. The functions
 * hold no state, so equal input gives an equal answer.
 */
#include "feed_view/feed_drawing.h"

#include "news_data/news_category.h"

namespace halcyra::FeedDrawing {

Screen screen(bool loading, bool failed, bool noEntries) {
    if (loading)
        return Skeleton;
    if (failed)
        return Error;
    return noEntries ? Empty : List;
}

Footer footer(bool fromCache, bool loadingMore) {
    if (fromCache)
        return OfflineNotice;
    return loadingMore ? LoadingMore : NoFooter;
}

QString footerText(Footer footer, const QString& offlineNotice) {
    switch (footer) {
    case OfflineNotice:
        return offlineNotice;
    case LoadingMore:
        return QStringLiteral("\u2026");
    case NoFooter:
        break;
    }
    return {};
}

Control control(const FeedEntry& entry, qsizetype position, bool narrow, const QString& category) {
    switch (entry.kind) {
    case FeedEntry::Kind::lead:
        return LeadStories;
    case FeedEntry::Kind::section:
        return SectionHeading;
    case FeedEntry::Kind::pair:
        return narrow ? TileColumn : StoryPair;
    case FeedEntry::Kind::mosaic:
        return narrow ? TileColumn : StoryMosaic;
    case FeedEntry::Kind::event:
        return EventTeaser;
    case FeedEntry::Kind::story:
        break;
    }
    // Positions count headings too: a category feed has its heading at 0, so position 1 is its
    // first story.
    if (!narrow && category != NewsCategory::top && position == 1)
        return HeadlineCard;
    // Only single stories get this far; each holds one story, which first() relies on.
    const NewsArticle& story = entry.stories.first();
    const bool hasImage = story.image_url() && !story.image_url()->isEmpty();
    // Without an image, positions 5, 10 and 15 become briefs while 6 to 9 stay tiles.
    return hasImage || position % 5 != 0 ? ArticleTile : TextBrief;
}

} // namespace halcyra::FeedDrawing
