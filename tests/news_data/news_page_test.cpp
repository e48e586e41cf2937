/*
 * Tests the decoding of a feed page and the choice of the app's language code. A page keeps the
 * articles that are marked as ready for the reader and passes over other entries, but fails when
 * the document or an admitted article has the wrong shape. The region and gate marks are not
 * required at this level.
 */
#include "news_data/locale_code.h"
#include "news_data/news_data_error.h"
#include "news_data/news_page.h"

#include <gtest/gtest.h>

using namespace halcyra;

TEST(NewsPage, KeepsOnlyReaderReadyObjects) {
    // Seven entries go in and two come out: text, null and an array are skipped without an error,
    // as are the objects whose reader_ready is missing or only the text "true". Numeric version
    // and cursor become text.
    const NewsPage page = NewsPage::fromJson(R"({"region":"global","reader_gate_version":1,"version":3,
        "generated_at":"2026-03-07T08:00:00Z","next_cursor":2,"items":["a1",{"article_id":"a2","reader_ready":"true"},
        {"article_id":"a3","reader_ready":true},null,[],{"article_id":"a4"},{"article_id":"a5","reader_ready":true}]})");
    EXPECT_EQ(page.version(), "3");
    EXPECT_EQ(page.generated_at(), "2026-03-07T08:00:00Z");
    EXPECT_EQ(page.next_cursor(), "2");
    ASSERT_EQ(page.items().size(), 2);
    EXPECT_EQ(page.items()[0].article_id(), "a3");
    EXPECT_EQ(page.items()[1].article_id(), "a5");

    const NewsPage bare = NewsPage::fromJson(R"({"items":[],"next_cursor":null})");
    // A missing version becomes the word "null", but a null cursor becomes nullopt, which marks
    // the last page.
    EXPECT_EQ(bare.version(), "null");
    EXPECT_EQ(bare.next_cursor(), std::nullopt);
}

TEST(NewsPage, FailsWithoutAnItemsListOrOnAMistypedItem) {
    EXPECT_THROW(NewsPage::fromJson("not json"), NewsFormatError);
    EXPECT_THROW(NewsPage::fromJson(""), NewsFormatError);
    EXPECT_THROW(NewsPage::fromJson(R"([{"items":[]}])"), NewsTypeError);
    EXPECT_THROW(NewsPage::fromJson(R"({"version":1})"), NewsTypeError);
    EXPECT_THROW(NewsPage::fromJson(R"({"items":{"a":1}})"), NewsTypeError);
    EXPECT_THROW(NewsPage::fromJson(R"({"items":[{"reader_ready":true,"tags":"x"}]})"), NewsTypeError);
    // The same mistyped tags as above do no harm here, since an article that is not ready is
    // dropped instead of failing the page.
    EXPECT_NO_THROW(NewsPage::fromJson(R"({"items":[{"reader_ready":false,"tags":"x"}]})"));
}

TEST(LocaleCode, MapsLocalesToTheEightAppCodes) {
    // For Chinese, either the script Hant or one of the countries HK, TW and MO is enough for
    // zh-Hant, so Hans with TW still gives zh-Hant. Languages are matched by exact case, and those
    // without a code fall back to en.
    const struct {
        const char* language;
        const char* script;
        const char* country;
        QString expected;
    } cases[] = {
        {"zh", "", "SG", "zh-Hans"},
        {"zh", "", "CN", "zh-Hans"},
        {"zh", "", "", "zh-Hans"},
        {"zh", "", "HK", "zh-Hant"},
        {"zh", "", "TW", "zh-Hant"},
        {"zh", "", "MO", "zh-Hant"},
        {"zh", "Hant", "US", "zh-Hant"},
        {"zh", "Hans", "TW", "zh-Hant"},
        {"pt", "", "BR", "en"},
        {"ja", "", "", "ja"},
        {"ko", "", "KR", "ko"},
        {"th", "", "", "th"},
        {"fr", "", "CA", "fr"},
        {"de", "", "AT", "de"},
        {"en", "", "GB", "en"},
        {"", "", "", "en"},
        {"JA", "", "", "en"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(localeCode(c.language, c.script, c.country), c.expected) << c.language << "-" << c.country;
}
