/*
 * Checks the choices the feed makes before it draws: which screen and footer a set of flags leads
 * to, and which control shows an entry. The choice of control depends on the kind of entry, its
 * position, the narrow column and the category. The functions are called directly with hand-made
 * entries, and no view is built.
 */
#include "feed_test_support.h"
#include "feed_view/feed_drawing.h"
#include "feed_view/feed_view.h"

#include <gtest/gtest.h>

using namespace halcyra;
using namespace halcyra::testing;

TEST(FeedDrawing, ScreenAndFooter) {
    using namespace FeedDrawing;
    // The flags are ranked: the first outweighs the other two, and the second outweighs the third.
    // The list is what remains when none is set.
    EXPECT_EQ(screen(true, true, true), Skeleton);
    EXPECT_EQ(screen(false, true, false), Error) << "an error shows even when entries are left";
    EXPECT_EQ(screen(false, false, true), Empty);
    EXPECT_EQ(screen(false, false, false), List);

    // The offline notice wins over loading, so the second flag makes no difference while the first
    // is set.
    EXPECT_EQ(footer(true, true), OfflineNotice);
    EXPECT_EQ(footer(true, false), OfflineNotice);
    EXPECT_EQ(footer(false, true), LoadingMore);
    EXPECT_EQ(footer(false, false), NoFooter);
}

TEST(FeedDrawing, FooterTextOfEachFooter) {
    using namespace FeedDrawing;
    const QString notice = u"Showing saved news"_qs;
    EXPECT_EQ(footerText(OfflineNotice, notice), notice);
    // The notice text is passed in every time but used for the offline footer alone. Loading shows
    // a single ellipsis character.
    EXPECT_EQ(footerText(LoadingMore, notice), u"\u2026"_qs);
    EXPECT_EQ(footerText(NoFooter, notice), QString());
    EXPECT_EQ(FeedView::footerText(OfflineNotice, notice), notice) << "as QML asks for it";
}

TEST(FeedDrawing, StoryEntriesByPositionImageFeedAndColumn) {
    using namespace FeedDrawing;
    // A plain http image is enough to count as an image here, whereas the choice of a lead story
    // asks for https.
    const FeedEntry withImage = FeedEntry::story(feedStory("a", "world", "http://i.example/a.jpg"));
    const FeedEntry textOnly = FeedEntry::story(feedStory("b"));
    // Position 1 gets the headline card, with or without an image, unless the column is narrow or
    // the category is "top". A story without an image turns into a brief at 0, 5 and 10, the
    // multiples of five, and an image keeps it a tile at 5 and 15. `entry` is a reference, so both
    // entries must outlive the table.
    const struct {
        const FeedEntry& entry;
        qsizetype position;
        bool narrow;
        const char* category;
        Control expected;
    } cases[] = {
        {textOnly, 1, false, "science", HeadlineCard},
        {textOnly, 1, true, "science", ArticleTile}, // no headline card in the narrow column
        {textOnly, 1, false, "top", ArticleTile},
        {textOnly, 2, false, "science", ArticleTile},
        {textOnly, 5, false, "science", TextBrief},
        {textOnly, 10, true, "top", TextBrief},
        {textOnly, 0, false, "top", TextBrief},
        {withImage, 5, false, "science", ArticleTile},
        {withImage, 15, false, "top", ArticleTile},
        {withImage, 1, false, "health", HeadlineCard},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(control(c.entry, c.position, c.narrow, QString::fromLatin1(c.category)), c.expected)
            << c.position << " " << c.narrow << " " << c.category;
    }
}

TEST(FeedDrawing, CompositeEntries) {
    using namespace FeedDrawing;
    const QList<NewsArticle> three = feedStories("m", 3);
    EXPECT_EQ(control(FeedEntry::lead(three), 0, true, "top"), LeadStories);
    EXPECT_EQ(control(FeedEntry::heading("world"), 2, false, "top"), SectionHeading);
    // A pair and a mosaic place stories side by side, so in the narrow column both become the same
    // column of tiles. The lead block above stays as it is even there.
    EXPECT_EQ(control(FeedEntry::pair(three[0], three[1]), 3, false, "top"), StoryPair);
    EXPECT_EQ(control(FeedEntry::pair(three[0], three[1]), 3, true, "top"), TileColumn);
    EXPECT_EQ(control(FeedEntry::mosaic(three), 5, false, "top"), StoryMosaic);
    EXPECT_EQ(control(FeedEntry::mosaic(three), 5, true, "top"), TileColumn);
    EXPECT_EQ(control(FeedEntry::teaser(NewsEvent()), 1, false, "top"), EventTeaser);
}
