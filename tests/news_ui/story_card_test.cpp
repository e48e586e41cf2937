/*
 * Checks the text made from a story's publication time and the values a StoryCard hands to the
 * cards. published() is tested by itself first and then through StoryCard::make(), so a wrong
 * English pattern fails in both places. Times carry a fixed UTC offset and each call names its
 * locale, which keeps the machine's time zone and language out of the results.
 */
#include "feed_view/published.h"
#include "news_ui/story_card.h"

#include <gtest/gtest.h>

using namespace halcyra;

namespace {

// 15 December 2026, 06:05 at UTC+01:00, whatever the machine's own time zone.
const QDateTime sampleTime(QDate(2026, 12, 15), QTime(6, 5), Qt::OffsetFromUTC, 3600);

// The two Chinese variants are told apart by script, so it is named outright and the territory
// left open. QByteArrayView compares the characters, where == on two char pointers would compare
// addresses.
QLocale locale(const char* code) {
    if (QByteArrayView(code) == "zh-Hans")
        return QLocale(QLocale::Chinese, QLocale::SimplifiedHanScript, QLocale::AnyTerritory);
    if (QByteArrayView(code) == "zh-Hant")
        return QLocale(QLocale::Chinese, QLocale::TraditionalHanScript, QLocale::AnyTerritory);
    return QLocale(QString::fromUtf8(code));
}

} // namespace

// Each locale's own patterns for the two skeletons: Japanese writes the hour with one digit, Thai adds
// its word for the hour.
TEST(Published, MonthDayThenTwentyFourHourTimeInTheUiLocale) {
    // Hour and minute are both below ten on purpose: only then does a padded pattern differ from
    // an unpadded one.
    const std::pair<const char*, QString> cases[] = {
        {"en", u"Dec 15 06:05"_qs},        {"de", u"15. Dez. 06:05"_qs},      {"fr", u"15 déc. 06:05"_qs},
        {"ja", u"12月15日 6:05"_qs},       {"ko", u"12월 15일 06:05"_qs},     {"th", u"15 ธ.ค. 06:05 น."_qs},
        {"zh-Hans", u"12月15日 06:05"_qs}, {"zh-Hant", u"12月15日 06:05"_qs},
    };
    for (const auto& [code, expected] : cases)
        EXPECT_EQ(published(sampleTime, locale(code)), expected) << code;
}

// The time is shown at the offset it carries. 23:30 at -05:00 is 04:30 UTC on the next day and
// 13:30 at +09:00, so the same moment reads as Mar 1 or Mar 2. An invalid time gives empty text.
TEST(Published, AfternoonAndTheTimesOwnOffset) {
    const QDateTime afternoon(QDate(2026, 3, 1), QTime(23, 30), Qt::OffsetFromUTC, -5 * 3600);
    EXPECT_EQ(published(afternoon, locale("en")), u"Mar 1 23:30"_qs);
    EXPECT_EQ(published(afternoon.toOffsetFromUtc(9 * 3600), locale("en")), u"Mar 2 13:30"_qs);
    EXPECT_EQ(published(QDateTime(), locale("en")), QString());
}

TEST(StoryCard, CarriesTheStoryAndWhatTheCardsShow) {
    const NewsArticle article(NewsArticle::Fields{.article_id = u"a1"_qs,
                                                  .source_name = u"  Daily Lantern · Culture desk"_qs,
                                                  .title = u"Title"_qs,
                                                  .summary = u"Summary"_qs,
                                                  .category = u"culture"_qs,
                                                  .published_at = sampleTime,
                                                  .image_url = u"https://img.example/1.jpg"_qs});
    const StoryCard card = StoryCard::make(article, locale("en"), true, false);
    // The article comes back equal to the one passed in, its source name untouched;
    // publisherName() is the derived form, without the leading spaces and the part from the dot
    // on.
    EXPECT_EQ(card.article(), article);
    EXPECT_EQ(card.articleId(), u"a1"_qs);
    EXPECT_EQ(card.publisherName(), u"Daily Lantern"_qs);
    EXPECT_EQ(card.publishedText(), u"Dec 15 06:05"_qs);
    EXPECT_EQ(card.imageUrl(), u"https://img.example/1.jpg"_qs);
    EXPECT_EQ(card.category(), u"culture"_qs);
    // Read and saved differ here, so swapping the two flags would be noticed.
    EXPECT_TRUE(card.read());
    EXPECT_FALSE(card.saved());
    EXPECT_EQ(StoryCard().imageUrl(), QString());

    // The caller supplies the words for the marks, so they can be translated; read comes before
    // saved, and a mark that is off leaves no stray comma.
    const std::tuple<bool, bool, QString> marks[] = {
        {false, false, u"Daily Lantern, Dec 15 06:05"_qs},
        {true, false, u"Daily Lantern, Dec 15 06:05, Read"_qs},
        {false, true, u"Daily Lantern, Dec 15 06:05, Saved"_qs},
        {true, true, u"Daily Lantern, Dec 15 06:05, Read, Saved"_qs},
    };
    for (const auto& [read, saved, description] : marks)
        EXPECT_EQ(StoryCard::make(article, locale("en"), read, saved).description(u"Read"_qs, u"Saved"_qs),
                  description);
}

TEST(StoryCard, TheSummaryLineIsShownOnlyForAStoryWithASummary) {
    for (const auto& [summary, shown] :
         {std::pair(u"Lanterns line the quay."_qs, true), std::pair(QString(), false)}) {
        const StoryCard card = StoryCard::make(
            NewsArticle(NewsArticle::Fields{.article_id = u"a"_qs, .summary = summary}), locale("en"));
        EXPECT_EQ(card.showsSummary(), shown) << summary.toStdString();
    }
}
