/*
 * Checks the two orders in which stories are listed. latestOrder() sorts by time alone, with
 * article_id to settle ties; topOrder() starts from the same order but limits how many stories one
 * source may have on the first screen. The inputs are short sketches turned into articles, and the
 * results are compared as lists of ids.
 */
#include "indexer/publish/story_order.h"
#include "publish_test_support.h"

#include <gtest/gtest.h>

using namespace halcyra;
using namespace halcyra::indexer;
using namespace halcyra::indexer::testing;

// b and a are both five minutes old and are given in the wrong order, so the ids have to decide
// between them and not the order of input.
TEST(StoryOrder, LatestIsNewestFirstWithTiesByArticleId) {
    const auto ordered = latestOrder(stories({{.id = "b", .minutesOld = 5},
                                              {.id = "c", .minutesOld = 1},
                                              {.id = "a", .minutesOld = 5},
                                              {.id = "d", .minutesOld = 30}}));
    EXPECT_EQ(ids(ordered), (QStringList{"c", "a", "b", "d"}));
}

TEST(StoryOrder, TopKeepsTheFirstScreenFromBeingOneSource) {
    // Sources by age, newest first: the letter is the source, the number the minutes old.
    const struct {
        const char* name;
        // The braces fill id, minutesOld and source in the order StorySketch declares them; moving
        // its fields would change these cases. In the first, a3 and a5 are held back because a1
        // and a2 use up source A's two places. In the last, z0 lies ten hours ahead, is treated as
        // age 0 like b0, and comes second by its id.
        std::vector<StorySketch> input;
        QStringList expected;
    } cases[] = {
        {"a third story of a source waits for the end of the first screen",
         {{"a1", 1, "A"}, {"a2", 2, "A"}, {"a3", 3, "A"}, {"b4", 4, "B"}, {"a5", 5, "A"}, {"c6", 6, "C"}},
         {"a1", "a2", "b4", "c6", "a3", "a5"}},
        {"too few sources: the held-back stories come right after, in order",
         {{"a1", 1, "A"}, {"a2", 2, "A"}, {"a3", 3, "A"}, {"a4", 4, "A"}},
         {"a1", "a2", "a3", "a4"}},
        {"a story from the future counts as published now, ties by article_id",
         {{"z0", -600, "Z"}, {"b0", 0, "B"}, {"c1", 1, "C"}},
         {"b0", "z0", "c1"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ids(topOrder(stories(c.input), publishTime)), c.expected) << c.name;
}

TEST(StoryOrder, TopFillsTwelveFromManySourcesAndKeepsTheRestInOrder) {
    // One busy source publishes every minute; six quieter ones every ten minutes.
    std::vector<StorySketch> sketches;
    for (int minute = 0; minute < 60; ++minute)
        sketches.push_back({.id = QStringLiteral("busy%1").arg(minute, 2, 10, QLatin1Char('0')),
                            .minutesOld = minute,
                            .source = "busy"});
    // The quiet sources' ages run from 5 to 10 minutes for n = 0, from 15 to 20 for n = 1 and from
    // 25 to 30 for n = 2.
    for (int source = 0; source < 6; ++source)
        for (int n = 0; n < 3; ++n)
            sketches.push_back({.id = QStringLiteral("q%1-%2").arg(source).arg(n),
                                .minutesOld = 5 + source + 10 * n,
                                .source = QStringLiteral("quiet%1").arg(source)});
    const auto ordered = topOrder(stories(sketches), publishTime);
    // Nothing may be lost or doubled: 78 stories go in and 78 come out. The check also has to stop
    // the test, since the loop below indexes the first screen.
    ASSERT_EQ(ordered.size(), sketches.size());
    std::map<QString, int> firstScreen;
    for (int i = 0; i < topScreenSize; ++i)
        ++firstScreen[ordered[std::size_t(i)].source_id()];
    for (const auto& [source, count] : firstScreen)
        EXPECT_LE(count, topStoriesPerSource) << source.toStdString();
    // The busy source gets its stories of minutes 0 and 1. Ten places remain: six go to the quiet
    // sources' first stories and four to their second ones, of minutes 15 to 18.
    EXPECT_EQ(firstScreen.size(), 7u); // two of the busy one, then the quiet ones fill the twelve
    // After the first screen: newest first again.
    const std::vector<NewsArticle> rest(ordered.begin() + topScreenSize, ordered.end());
    // Stories held back from the first screen are merged into the rest by age, not put in a block
    // of their own.
    EXPECT_EQ(ids(rest), ids(latestOrder(rest)));
}
