/*
 * Pins down the ranking step by step: unique ids, the shortcut for a profile without signals, the
 * terms of the score, the title key and the caps that spread categories and sources. The scores()
 * helper stops after scoring, so exact numbers can be checked, while rankArticles runs the whole
 * path and shows the final order. The present is passed in as rankNow, which keeps ages exact. A
 * base of 120 in the expectations is the 80 points of position 0 plus 40 for an article published
 * right now.
 */
#include "local_ranking/rank_articles.h"
#include "ranking_test_support.h"

#include <gtest/gtest.h>
#include <unicode/regex.h>

#include <random>

namespace halcyra::testing {
namespace {

using ranking::scoreArticles;

// The score of each article of `articles` that is kept, by id.
QHash<QString, double> scores(const QList<NewsArticle>& articles, const RecommendationProfile& profile) {
    // The index of a scored article points into the full input, not into the list of unique
    // indexes. Dropped articles get no entry, and value() then returns 0 for them, so tests about
    // dropping compare the whole hash.
    QHash<QString, double> out;
    for (const ranking::ScoredArticle& s :
         scoreArticles(articles, ranking::uniqueIndexes(articles), profile, rankNow))
        out.insert(articles[s.index].article_id(), s.score);
    return out;
}

TEST(RankArticles, KeepsTheFirstArticleOfEachId) {
    const QList<NewsArticle> input = {story("a", "world", "s1", "First"), story("b", "tech", "s2"),
                                      story("a", "world", "s3", "Second")};
    // The empty profile takes the shortcut and the active one goes through scoring; both paths
    // have to remove duplicates.
    for (const RecommendationProfile& profile : {RecommendationProfile(), activeProfile()}) {
        const QList<NewsArticle> ranked = rankArticles(input, profile, rankNow);
        ASSERT_EQ(ids(ranked), QStringList({"a", "b"}));
        EXPECT_EQ(ranked[0].title(), "First");
    }
    EXPECT_TRUE(rankArticles({}, activeProfile(), rankNow).isEmpty());
}

TEST(RankArticles, WithoutSignalsReturnsTheUniqueInputAsItIs) {
    // Same source twice in a row and a read, skipped, old article first: none of it matters without signals.
    const QList<NewsArticle> input = {story("old", "world", "s1", "T", {}, rankNow - 40 * hourMs),
                                      story("b", "world", "s1"), story("b"), story("c", "world", "s1")};
    // Tag weights, skips and read marks do not count as signals here: with no events and no
    // dislikes the shortcut still applies, although the title "T" would match the tag term.
    const RecommendationProfile profile(
        {.tagWeights = {{"t", 9.0}}, .skipCounts = {{"old", 3}}, .readArticleIds = {"old"}});
    EXPECT_EQ(ids(rankArticles(input, profile, rankNow)), QStringList({"old", "b", "c"}));
}

TEST(RankArticles, DislikedAndBlockedArticlesAreDroppedButKeepTheirPositions) {
    const QList<NewsArticle> input = {story("x", "world", "blocked"), story("d", "world", "s1", "Same title"),
                                      story("y", "tech", "blocked"), story("c", "tech", "s2", "Same title")};
    // A dislike alone is enough to leave the shortcut.
    const RecommendationProfile profile({.dislikedArticleIds = {"d"}, .blockedSourceIds = {"blocked"}});
    EXPECT_EQ(ids(rankArticles(input, profile, rankNow)), QStringList({"c"}));
    // Position 3, and no duplicate-title penalty: the disliked article's title was never seen.
    EXPECT_EQ(scores(input, profile), (QHash<QString, double>{{"c", 80 - 0.28 * 3 + 40}}));
}

TEST(RankArticles, PositionAndFreshnessTermsAtTheirEdges) {
    // Each position costs 0.28 points and the term stops at zero: position 285 leaves 80 - 79.8 =
    // 0.2, and 286 would give -0.08.
    const struct {
        qsizetype i;
        double term;
    } positions[] = {{0, 80}, {1, 79.72}, {285, 0.2}, {286, 0}, {300, 0}};
    for (const auto& c : positions)
        EXPECT_NEAR(ranking::positionTerm(c.i), c.term, 1e-9) << c.i;

    // Each full minute of age costs 0.025 points, or 1.5 an hour. After 1599 minutes 0.025 is
    // left, and at 1600 minutes, which is 26 h 40 min, the term reaches zero. A date in the future
    // counts as age zero and cannot earn more than 40.
    const struct {
        qint64 ageMs;
        double term;
    } ages[] = {
        {0, 40},
        {minuteMs - 1, 40}, // whole minutes only
        {minuteMs, 39.975},
        {hourMs, 38.5},
        {26 * hourMs + 39 * minuteMs, 0.025},
        {26 * hourMs + 40 * minuteMs, 0},
        {30 * hourMs, 0},
        {-minuteMs - 1, 40}, // in the future
        {-30 * hourMs, 40},
    };
    for (const auto& c : ages) {
        const QDateTime published = QDateTime::fromMSecsSinceEpoch(rankNow - c.ageMs);
        EXPECT_NEAR(ranking::freshnessTerm(published, rankNow), c.term, 1e-9) << c.ageMs;
    }
}

TEST(RankArticles, ScoreExamples) {
    QList<NewsArticle> input;
    input.append(story("read"));
    for (int i = 1; i <= 300; ++i)
        input.append(story(QString::number(i), "world", "s", {}, {}, rankNow - 30 * hourMs));
    const QHash<QString, double> s = scores(input, activeProfile({.readArticleIds = {"read"}}));
    EXPECT_DOUBLE_EQ(s.value("read"), 80 + 40 - 18);
    // Position 300 and an age of 30 hours both give zero, so nothing is left of the score.
    EXPECT_EQ(s.value("300"), 0.0);
}

TEST(RankArticles, InterestTermsAreClamped) {
    // Each delta is what one profile field adds to 120. The ranges are -8 to 14 for the category,
    // -6 to 10 for the source and -5 to 9 for all matching tags together, so two terms of 6 give 9
    // and not 12. A skip costs 7 points up to a total of 21, and a negative count costs nothing.
    const struct {
        const char* name;
        RecommendationProfile::Fields fields;
        double delta;
    } cases[] = {
        {"category high", {.categoryWeights = {{"tech", 20}}}, 14},
        {"category low", {.categoryWeights = {{"tech", -20}}}, -8},
        {"category inside", {.categoryWeights = {{"tech", -7.5}}}, -7.5},
        {"source high", {.sourceWeights = {{"src", 15}}}, 10},
        {"source low", {.sourceWeights = {{"src", -9}}}, -6},
        {"tags high", {.tagWeights = {{"rust", 6}, {"title", 6}}}, 9},
        {"tags low", {.tagWeights = {{"rust", -4}, {"title", -4}}}, -5},
        {"skips", {.skipCounts = {{"a", 5}}}, -21},
        {"one skip", {.skipCounts = {{"a", 1}}}, -7},
        {"negative skips", {.skipCounts = {{"a", -2}}}, 0},
        {"read", {.readArticleIds = {"a"}}, -18},
    };
    // The term "rust" matches through the lower-cased tag and "title" through the title, so the
    // tag cases cover both ways.
    const QList<NewsArticle> input = {story("a", "tech", "src", "A title", {"Rust"})};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(scores(input, activeProfile(c.fields)).value("a"), 120 + c.delta) << c.name;
}

TEST(RankArticles, TagTermMatchesATagOrAnyPartOfTheTitleOnce) {
    const RecommendationProfile profile = activeProfile({.tagWeights = {{"ai", 2}, {"climate", 1.5}}});
    const struct {
        const char* title;
        QStringList tags;
        double bonus;
    } cases[] = {
        {"Paris rain", {}, 2},            // inside longer words, untagged
        {"PAIR", {}, 2},                  // lower-cased title
        {"Models", {"AI"}, 2},            // tag, lower-cased
        {"AI and AI", {"ai", "AI"}, 2},   // each term once
        {"Climate AI", {"climate"}, 3.5}, // both terms
        {"Models", {" climate"}, 0},      // tags are not trimmed
        {"A I", {"a"}, 0},
    };
    int n = 0;
    for (const auto& c : cases) {
        const QString id = QString::number(n++);
        // Each case is scored in a list of its own. That keeps it at position 0, and the title
        // "Models", used twice, draws no penalty for a repeated title.
        EXPECT_DOUBLE_EQ(scores({story(id, "x", "y", c.title, c.tags)}, profile).value(id), 120 + c.bonus)
            << c.title;
    }
}

// Compares the index with a simple search for each term. The fixed seed makes a failure
// repeatable, and the alphabet of six characters makes terms overlap and turn up in titles often.
TEST(RankArticles, TagIndexGivesExactlyThePlainScanOverTheSortedTerms) {
    std::mt19937 random(7);
    const QString alphabet = QStringLiteral("abcé東 ");
    auto text = [&](int maxLength) {
        QString out;
        for (int n = int(random() % unsigned(maxLength + 1)); n > 0; --n)
            out.append(alphabet[qsizetype(random() % unsigned(alphabet.size()))]);
        return out;
    };
    for (int round = 0; round < 200; ++round) {
        QHash<QString, double> weights;
        // Lengths start at zero, so the empty term can occur as well; contains() finds it in the
        // title, and the index has to count it too.
        for (int n = 0; n < 30; ++n)
            weights.insert(text(4), std::uniform_real_distribution<double>(-3, 3)(random));
        const TagTermIndex index(weights);
        const QString title = text(40);
        const QStringList tags = {text(3), text(3)};

        QStringList terms = weights.keys();
        // Floating-point sums depend on the order of addition. The comparison below is exact, so
        // the index must add its matches in the order of the sorted terms.
        std::sort(terms.begin(), terms.end());
        double expected = 0;
        for (const QString& term : terms)
            if (tags.contains(term) || title.contains(term))
                expected += weights.value(term);
        ASSERT_EQ(index.sum(title, tags), expected) << title.toStdString();
    }
}

TEST(RankArticles, TitleKeyKeepsOnlyUnicodeLettersAndDigits) {
    // Nothing is normalised before the filter: an e with a combining accent loses the accent,
    // while the precomposed letter keeps it, so the two spellings give different keys.
    const struct {
        const char* title;
        const char* key;
    } cases[] = {
        {"Hello, World!", "helloworld"},
        {"  HELLO —\tworld… ", "helloworld"},
        {"東京 2026年、春", "東京2026年春"},
        {"Ünïcode-Straße", "ünïcodestraße"},
        {"e\u0301t\u00e9", "et\u00e9"},                 // a combining accent is a mark, not a letter
        {"\u216B \u00bd \u0663", "\u217b\u00bd\u0663"}, // letter-like and other numbers stay
        {"\U0001F600 ok \U00010400", "ok\U00010428"},   // characters outside the basic plane as a whole
        {"?!…", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ranking::titleKey(QString::fromUtf8(c.title)), QString::fromUtf8(c.key)) << c.title;
}

TEST(RankArticles, TitleKeyRemovesWhatTheRegularExpressionRemovesForEveryCodePoint) {
    QString everything;
    // Surrogate values go in as single units too, so unpaired halves are covered along with real
    // characters.
    for (char32_t c = 1; c <= 0x10FFFF; ++c)
        everything.append(QChar::fromUcs4(c));
    // titleKey lowers the case itself, so the regular expression has to be given text that is
    // already lower-cased.
    const QString lower = everything.toLower();

    UErrorCode status = U_ZERO_ERROR;
    icu::RegexMatcher matcher(icu::UnicodeString(u"[^\\p{L}\\p{N}]"), 0, status);
    // This constructor only refers to the buffer of lower and copies nothing, and the matcher in
    // turn refers to input. Both strings must outlive the replaceAll call.
    const icu::UnicodeString input(false, reinterpret_cast<const UChar*>(lower.utf16()),
                                   int32_t(lower.size()));
    matcher.reset(input);
    const icu::UnicodeString expected = matcher.replaceAll(icu::UnicodeString(), status);
    // ICU calls do nothing once status holds an error, so one check after the last call covers
    // building the matcher as well.
    ASSERT_TRUE(U_SUCCESS(status));

    // EXPECT_EQ would print both very long strings on a failure.
    EXPECT_TRUE(ranking::titleKey(everything) ==
                QStringView(reinterpret_cast<const QChar*>(expected.getBuffer()), expected.length()));
}

TEST(RankArticles, RepeatedTitleKeysLoseSixPointsAfterTheFirst) {
    const QList<NewsArticle> input = {story("a", "x", "y", "Rates rise, again"),
                                      story("b", "x", "y", "rates RISE again!"),
                                      story("c", "x", "y", "Rates rise again"),
                                      story("d", "x", "y", ""),
                                      story("e", "x", "y", "—?!"),
                                      story("f", "x", "y", "Rates rose again")};
    const QHash<QString, double> s = scores(input, activeProfile());
    // The first three titles share the key "ratesriseagain", and each repeat loses a flat 6
    // points. The empty title and "—?!" share the empty key, so the second of them pays as well.
    // The last title differs by one letter and pays nothing.
    const double expectedPenalty[] = {0, 6, 6, 0, 6, 0};
    for (qsizetype i = 0; i < input.size(); ++i) {
        const QString& id = input[i].article_id();
        EXPECT_DOUBLE_EQ(s.value(id), 80 - 0.28 * double(i) + 40 - expectedPenalty[i]) << id.toStdString();
    }
}

TEST(RankArticles, InterleavingCapsForTheFirstTwentyPositions) {
    // The caps equal 0.4 times k, rounded up: position 3 gives 1.2 and so allows 2 articles of one
    // category.
    const int categoryCaps[] = {1, 1, 2, 2, 2, 3, 3, 4, 4, 4, 5, 5, 6, 6, 6, 7, 7, 8, 8, 8};
    // The source cap is a quarter of k, rounded up, so a second article of the same source fits
    // from position 5 on.
    const int sourceCaps[] = {1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5};
    for (int k = 1; k <= 20; ++k) {
        EXPECT_EQ(ranking::categoryCap(k), categoryCaps[k - 1]) << k;
        EXPECT_EQ(ranking::sourceCap(k), sourceCaps[k - 1]) << k;
    }
}

TEST(RankArticles, InterleavingSpreadsCategoriesAndSources) {
    // Scored in input order (position decides); the caps pull c, e and f forward.
    const QList<NewsArticle> input = {story("a", "c1", "s1"), story("b", "c1", "s1"), story("c", "c2", "s2"),
                                      story("d", "c2", "s1"), story("e", "c3", "s3"), story("f", "c4", "s4")};
    // At position 2 b would be the second c1 where one is allowed, so c moves up. At 3 and 4 the
    // source cap of 1 holds back b and d, which lets e and f pass. Position 5 allows two of s1 and
    // takes b. At 6 d would be the third s1 with two allowed; nothing else is left, so it is taken
    // anyway.
    EXPECT_EQ(ids(rankArticles(input, activeProfile(), rankNow)),
              QStringList({"a", "c", "e", "f", "b", "d"}));
}

TEST(RankArticles, OneCategoryFallsBackToTheScoreOrder) {
    // Source weights reorder the scores; a single category can never meet its cap after the first pick.
    QList<NewsArticle> input;
    RecommendationProfile::Fields fields;
    for (int i = 0; i < 8; ++i) {
        input.append(story(QString::number(i), "world", QStringLiteral("s%1").arg(i % 3)));
    }
    // The weights outdo the position: article 2 scores 120 - 0.56 + 9 = 128.44, and article 0
    // scores 120 - 6 = 114. Within one source the earlier article stays ahead.
    fields.sourceWeights = {{"s0", -6}, {"s1", 0}, {"s2", 9}};
    EXPECT_EQ(ids(rankArticles(input, activeProfile(fields), rankNow)),
              QStringList({"2", "5", "1", "4", "7", "0", "3", "6"}));
}

TEST(RankArticles, EqualScoresKeepTheInputOrder) {
    // From position 286 on, articles older than 26 h 40 min all score 0.
    QList<NewsArticle> input;
    // Each article has its own category and source, so the caps move nothing. The last 14 all
    // score 0 and stay in place only if equal scores are sorted stably.
    for (int i = 0; i < 300; ++i)
        input.append(
            story(QString::number(i), QString::number(i), QString::number(i), {}, {}, rankNow - 30 * hourMs));
    const QStringList ranked = ids(rankArticles(input, activeProfile(), rankNow));
    EXPECT_EQ(ranked, ids(input));
}

} // namespace
} // namespace halcyra::testing
