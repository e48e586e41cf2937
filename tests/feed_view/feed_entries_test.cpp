/*
 * Checks how lists of stories and events become the ordered entries of a feed. todayEntries()
 * takes the lead candidates, the stories for the sections, the events and the window width, and
 * categoryEntries() takes a category and its stories. describe() writes the entries as short texts
 * such as "pair(a,b)", so a whole feed is compared at once, order included. Stories used in the
 * lead block must not turn up again further down.
 */
#include "feed_test_support.h"
#include "feed_view/feed_entries.h"

#include <gtest/gtest.h>

using namespace halcyra;
using namespace halcyra::testing;

namespace {

NewsEvent event(const QString& id) {
    return NewsEvent({.event_id = id, .title = QStringLiteral("Event ") + id});
}

// With no section stories and no events the lead block is the first entry, and the lead is its
// first story.
QString leadOf(const QList<NewsArticle>& display, double windowWidth) {
    const QList<FeedEntry> entries = todayEntries(display, {}, {}, windowWidth);
    return entries.isEmpty() ? QString() : entries.first().stories.first().article_id();
}

} // namespace

TEST(TodayEntries, ChoosesTheLeadByItsImage) {
    // No width is declared for this image, so the 1024 in its path has to count. That is over the
    // 900 needed, and the story wins although a later one is 1200 wide.
    const QString wide = QStringLiteral("https://i.example/standard/1024/a.jpg");
    // The first choice is an https image that is no thumbnail and is at least 900 wide, or 600 in
    // a window below 600. The second choice accepts thumbnails and needs 600. Failing both, the
    // first story leads. Example at 1280: widths 500, 1200 (a thumbnail) and 700 offer no first
    // choice, and the thumbnail is taken. "ThumbNail" in mixed case is recognised too.
    const struct {
        const char* label;
        QList<NewsArticle> display;
        double windowWidth;
        const char* lead;
    } cases[] = {
        {"no https image: the first story",
         {feedStory("a", "world", "http://i.example/x.jpg", 2000), feedStory("b"),
          feedStory("c", "world", "")},
         1280,
         "a"},
        {"the first wide https image",
         {feedStory("a", "world", "https://i.example/x.jpg", 800), feedStory("b", "world", wide),
          feedStory("c", "world", "https://i.example/y.jpg", 1200)},
         1280,
         "b"},
        {"900 is needed from a 600 window",
         {feedStory("a", "world", "https://i.example/x.jpg", 899),
          feedStory("b", "world", "https://i.example/y.jpg", 900)},
         600,
         "b"},
        {"600 is enough below a 600 window",
         {feedStory("a", "world", "https://i.example/x.jpg", 600),
          feedStory("b", "world", "https://i.example/y.jpg", 900)},
         599,
         "a"},
        {"a thumbnail is never the first choice",
         {feedStory("a", "world", "https://i.example/ThumbNail/x.jpg", 1200),
          feedStory("b", "world", "https://i.example/y.jpg", 1000)},
         1280,
         "b"},
        {"but it is the second choice",
         {feedStory("a", "world", "https://i.example/x.jpg", 500),
          feedStory("b", "world", "https://i.example/THUMBNAIL/y.jpg", 1200),
          feedStory("c", "world", "https://i.example/z.jpg", 700)},
         1280,
         "b"},
        {"the second choice needs 600",
         {feedStory("a", "world", "https://i.example/x.jpg", 599),
          feedStory("b", "world", "https://i.example/y.jpg", 600)},
         1280,
         "b"},
        {"widths come from the URL when not declared",
         {feedStory("a", "world", "https://i.example/x.jpg?width=640"),
          feedStory("b", "world", "https://i.example/mediumSquareAt3X/y.jpg")},
         1280,
         "b"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(leadOf(c.display, c.windowWidth), c.lead) << c.label;
}

TEST(TodayEntries, TheLeadBlockHoldsTheLeadAndTheNextThreeOthers) {
    // The lead moves to the front and the others keep their order: c leads from third place,
    // followed by a, b and d. The remaining e and f are dropped, because lead candidates feed no
    // other section.
    const QList<NewsArticle> display{feedStory("a", "world", "http://i.example/a.jpg"),
                                     feedStory("b"),
                                     feedStory("c", "world", "https://i.example/c.jpg", 1200),
                                     feedStory("d"),
                                     feedStory("e"),
                                     feedStory("f")};
    EXPECT_EQ(describe(todayEntries(display, {}, {}, 1280)), QStringList{"lead(c,a,b,d)"});

    // The declared width of 2000 does not help an http image. The first story leads here because
    // no story has a usable image.
    const QList<NewsArticle> noHttps{feedStory("a", "world", "http://i.example/a.jpg", 2000), feedStory("b"),
                                     feedStory("c"), feedStory("d"), feedStory("e")};
    EXPECT_EQ(describe(todayEntries(noHttps, {}, {}, 1280)), QStringList{"lead(a,b,c,d)"});
    EXPECT_EQ(describe(todayEntries({feedStory("a")}, {}, {}, 1280)), QStringList{"lead(a)"});
    // Without a lead candidate the whole feed is empty, even with stories and an event at hand.
    EXPECT_TRUE(todayEntries({}, feedStories("x", 8), {event("e")}, 1280).isEmpty());
}

TEST(TodayEntries, AStoryListedTwiceAmongTheCandidatesLeadsOnce) {
    // Without personalization the candidates are the "top" page followed by the "latest" page.
    const QList<NewsArticle> top{feedStory("a"), feedStory("b")};
    // The ids a and b come twice among the candidates and must fill one place each, which lets c
    // and d into the block. All of `latest` is then used up, so no latest section follows.
    const QList<NewsArticle> latest{feedStory("a"), feedStory("b"), feedStory("c"), feedStory("d")};
    EXPECT_EQ(describe(todayEntries(top + latest, latest, {}, 1280)), (QStringList{"lead(a,b,c,d)"}));
}

TEST(TodayEntries, SectionsFollowTheCategoryOrderThenLatest) {
    // Health comes first in this list, yet the sections keep their own order: world, business,
    // health. Three stories make a mosaic and two a pair. lead1 is left out because it already
    // leads, and x1 goes to latest because its category has no section. Of the two events the
    // first alone is shown.
    QList<NewsArticle> base;
    base << feedStory("h1", "health") << feedStory("w1") << feedStory("h2", "health") << feedStory("lead1")
         << feedStory("s1", "sports") << feedStory("b1", "business") << feedStory("w2")
         << feedStory("b2", "business") << feedStory("b3", "business") << feedStory("x1", "lifestyle")
         << feedStory("w3");
    const QList<NewsArticle> display{feedStory("lead1")};
    EXPECT_EQ(
        describe(todayEntries(display, base, {event("e1"), event("e2")}, 1280)),
        (QStringList{"lead(lead1)", "event(e1)", "section(world)", "mosaic(w1,w2,w3)", "section(business)",
                     "mosaic(b1,b2,b3)", "section(health)", "pair(h1,h2)", "section(latest)", "story(x1)"}))
        << "a single sports story is neither sectioned nor listed under latest";
}

TEST(TodayEntries, ACategoryTakesAtMostSixStories) {
    // World takes w1 to w6, a mosaic of three and then singles. The surplus w7 and w8 move on to
    // latest, unlike a story that is alone in its category.
    const QList<NewsArticle> base = feedStories("w", 8);
    EXPECT_EQ(describe(todayEntries({feedStory("lead")}, base, {}, 1280)),
              (QStringList{"lead(lead)", "section(world)", "mosaic(w1,w2,w3)", "story(w4)", "story(w5)",
                           "story(w6)", "section(latest)", "pair(w7,w8)"}));
}

TEST(TodayEntries, LatestRhythmIsAPairThenFourSingles) {
    // The category "other" has no section, so all n stories reach latest. mid(2) cuts off the lead
    // and the heading, which is why n must be at least 1.
    const auto latest = [](int n) {
        QStringList out = describe(todayEntries({feedStory("lead")}, feedStories("x", n, "other"), {}, 1280));
        return out.mid(2).join(' ');
    };
    // After a pair and four singles the rhythm starts over, and a pair needs two stories: of 7 the
    // last stays single, while 8 is 2 + 4 + 2 and 14 is 2 + 4 + 2 + 4 + 2.
    EXPECT_EQ(latest(1), "story(x1)");
    EXPECT_EQ(latest(7), "pair(x1,x2) story(x3) story(x4) story(x5) story(x6) story(x7)");
    EXPECT_EQ(latest(8), "pair(x1,x2) story(x3) story(x4) story(x5) story(x6) pair(x7,x8)");
    EXPECT_EQ(latest(14),
              "pair(x1,x2) story(x3) story(x4) story(x5) story(x6) pair(x7,x8) story(x9) story(x10) "
              "story(x11) story(x12) pair(x13,x14)");
}

TEST(TodayEntries, RepeatedStoriesAndLeadStoriesAreNotListedAgain) {
    // Repeats are dropped before stories are counted or paired. Otherwise w1 would give world the
    // two stories that make a section, and a could be paired with itself.
    const QList<NewsArticle> base{feedStory("a", "other"), feedStory("lead", "other"),
                                  feedStory("a", "other"), feedStory("w1"),
                                  feedStory("w1"),         feedStory("b", "other")};
    EXPECT_EQ(describe(todayEntries({feedStory("lead")}, base, {}, 1280)),
              (QStringList{"lead(lead)", "section(latest)", "pair(a,b)"}))
        << "w1 twice is one pick: world has no section and w1 is not listed";
}

TEST(CategoryEntries, HeadingFirstStoryThenAMosaicFromFour) {
    // A mosaic needs three stories after the first, hence the step at four. With three in all, the
    // two left over stay singles and do not form a pair. Six gives 1 + 3 + 2 singles. Without
    // stories the heading is left out as well.
    const struct {
        int n;
        QStringList expected;
    } cases[] = {
        {0, {}},
        {1, {"section(science)", "story(s1)"}},
        {3, {"section(science)", "story(s1)", "story(s2)", "story(s3)"}},
        {4, {"section(science)", "story(s1)", "mosaic(s2,s3,s4)"}},
        {6, {"section(science)", "story(s1)", "mosaic(s2,s3,s4)", "story(s5)", "story(s6)"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(describe(categoryEntries(QStringLiteral("science"), feedStories("s", c.n, "science"))),
                  c.expected)
            << c.n;
    }
}
