/*
 * Checks how stored event rows become the weights of a RecommendationProfile, and how those
 * weights choose the reason shown for an article. Each row has a base weight by its kind, which
 * decays with age and is added to the row's category, its source and, at half strength, its tags.
 * Searches and skip counts follow rules of their own. Rows are built relative to rankNow, so each
 * expected number can be worked out by hand.
 */
#include "ranking_test_support.h"

#include <gtest/gtest.h>

#include <cmath>

namespace halcyra::testing {
namespace {

using Row = LocalNewsStore::RecommendationEventRow;

// The tags are passed as raw JSON text, just as the row holds them. A negative age puts the event
// in the future.
Row row(const QString& kind, double value = 1.0, qint64 ageMs = 0, const QString& tagsJson = "[]",
        const QString& articleId = "a", const QString& category = "tech", const QString& source = "src") {
    return {.article_id = articleId,
            .category = category,
            .source_id = source,
            .tags_json = tagsJson,
            .kind = kind,
            .value = value,
            .occurred_at = rankNow - ageMs};
}

RecommendationProfile build(const QList<Row>& rows) {
    return RecommendationProfile::fromLocalRows(rows, {}, {}, {}, rankNow);
}

TEST(RecommendationProfile, WeightOfEachKind) {
    // Dwell weighs its value divided by 25, at most 3: 50 gives 2, and 100 would give 4 but stops
    // at 3. There is no such limit at zero, so -25 gives -1. The kinds "search" and "share" add
    // nothing to category or source.
    const struct {
        const char* kind;
        double value;
        double weight;
    } cases[] = {
        {"click", 1, 1},    {"dwell", 50, 2},   {"dwell", 100, 3},
        {"dwell", 600, 3},  {"dwell", 4, 0.16}, {"dwell", -25, -1},
        {"complete", 1, 3}, {"bookmark", 1, 4}, {"bookmark_remove", 1, -4},
        {"skip", 1, -2},    {"search", 1, 0},   {"share", 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + std::to_string(c.value));
        const RecommendationProfile profile = build({row(c.kind, c.value)});
        EXPECT_DOUBLE_EQ(profile.categoryWeights().value("tech"), c.weight);
        EXPECT_DOUBLE_EQ(profile.sourceWeights().value("src"), c.weight);
    }
}

TEST(RecommendationProfile, SignalsHalveEvery21Days) {
    // The factor is 0.5 to the power of age over 21 days, so 7 days give the cube root of one
    // half. An event in the future counts as new and does not grow beyond 1.
    const struct {
        qint64 ageMs;
        double factor;
    } cases[] = {{0, 1.0},
                 {21 * dayMs, 0.5},
                 {42 * dayMs, 0.25},
                 {-5 * dayMs, 1.0},
                 {7 * dayMs, std::pow(0.5, 1.0 / 3)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ageMs);
        const RecommendationProfile profile = build({row("bookmark", 1, c.ageMs, R"(["Rust"])")});
        EXPECT_DOUBLE_EQ(profile.categoryWeights().value("tech"), 4 * c.factor);
        // A tag gets half the weight of its event, so a new bookmark worth 4 adds 2.
        EXPECT_DOUBLE_EQ(profile.tagWeights().value("rust"), 2 * c.factor);
    }
}

TEST(RecommendationProfile, SearchTermWeighsOneAndAHalfAtAnyAgeAndNothingElse) {
    const RecommendationProfile profile = build({row("search", 1, 80 * dayMs, R"(["climate"])", "", "", ""),
                                                 row("search", 1, 0, R"(["climate"])", "", "", "")});
    // Two searches at 1.5 each; the one from 80 days ago has lost nothing.
    EXPECT_EQ(profile.tagWeights().value("climate"), 3.0);
    EXPECT_TRUE(profile.categoryWeights().isEmpty());
    EXPECT_TRUE(profile.sourceWeights().isEmpty());
    EXPECT_EQ(profile.eventCount(), 2);
}

TEST(RecommendationProfile, TagTermsAreLowerCasedTrimmedAndOneTo60Characters) {
    const QString sixty(60, QLatin1Char('x'));
    const QString tags = QStringLiteral(R"([" Élan ", "", "   ", "%1", " %1 ", "%1y", 7])").arg(sixty);
    const RecommendationProfile profile = build({row("click", 1, 0, tags)});
    // A click gives each tag 0.5. The 60-character tag appears twice, once with spaces, and adds
    // up to 1.0, while the one with 61 is dropped. The number 7 is taken as text.
    EXPECT_EQ(profile.tagWeights(), (QHash<QString, double>{{"élan", 0.5}, {sixty, 1.0}, {"7", 0.5}}));
}

TEST(RecommendationProfile, SkipsAreCountedUndecayedPerArticle) {
    const RecommendationProfile profile =
        build({row("skip", 1, 0, "[]", "a"), row("skip", 1, 63 * dayMs, "[]", "a"),
               row("skip", 1, 0, "[]", "b"), row("click", 1, 0, "[]", "c")});
    EXPECT_EQ(profile.skipCounts(), (QHash<QString, double>{{"a", 2.0}, {"b", 1.0}}));
    // The skip from 63 days ago is three half-lives old and weighs -0.25 here, yet it still counts
    // as a full skip in the check above.
    EXPECT_DOUBLE_EQ(profile.categoryWeights().value("tech"), -2 - 2 * 0.125 - 2 + 1);
}

TEST(RecommendationProfile, EmptyCategoryOrSourceGetsNoWeight) {
    const RecommendationProfile profile = build({row("click", 1, 0, "[]", "a", "", "")});
    EXPECT_TRUE(profile.categoryWeights().isEmpty());
    EXPECT_TRUE(profile.sourceWeights().isEmpty());
}

TEST(RecommendationProfile, ReasonPrefersCategoryFromWeightThree) {
    // The category is tested first and wins at exactly 3.0, even against a source weight of 9. The
    // source is asked only when the category falls short, and "recent" is left when both do.
    const struct {
        double category;
        double source;
        const char* reason;
    } cases[] = {{3.0, 0, "category"}, {2.999, 3.0, "source"}, {3.0, 9.0, "category"},
                 {2.9, 2.9, "recent"}, {-5, 3.5, "source"},    {0, 0, "recent"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        const RecommendationProfile profile(
            {.categoryWeights = {{"tech", c.category}}, .sourceWeights = {{"src", c.source}}});
        EXPECT_EQ(profile.reasonFor(story("a", "tech", "src")), c.reason);
    }
    EXPECT_EQ(RecommendationProfile().reasonFor(story("a", "tech", "src")), "recent");
}

} // namespace
} // namespace halcyra::testing
