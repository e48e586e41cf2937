/*
 * Checks that a translation is kept once per pool, article and target language, that a repeated
 * write replaces the text, and that a text with line breaks and non-ASCII characters comes back
 * unchanged.
 */
#include "store_fixture.h"

namespace halcyra::testing {
namespace {

using TranslationCache = StoreFixture;

TEST_F(TranslationCache, OneTextPerArticleAndTargetInThePool) {
    LocalNewsStore& s = openStore();
    EXPECT_EQ(s.cachedTranslation("a1", "fr"), std::nullopt);

    s.cacheTranslation("a1", "fr", "Premier texte");
    s.cacheTranslation("a1", "fr", QString::fromUtf8("Deuxième texte\n\n« cité »"));
    s.cacheTranslation("a1", "zh-Hant", QString::fromUtf8("繁體"));
    EXPECT_EQ(s.cachedTranslation("a1", "fr"), QString::fromUtf8("Deuxième texte\n\n« cité »"));
    EXPECT_EQ(s.cachedTranslation("a1", "zh-Hant"), QString::fromUtf8("繁體"));
    EXPECT_EQ(s.cachedTranslation("a2", "fr"), std::nullopt);
    // Article ids and codes are values, never statement text.
    EXPECT_EQ(s.cachedTranslation("a1' OR '1'='1", "fr"), std::nullopt);

    // The same article and language have no text in the other pool, and writing one there must not
    // touch the text in global.
    s.usePool("cn");
    EXPECT_EQ(s.cachedTranslation("a1", "fr"), std::nullopt);
    s.cacheTranslation("a1", "fr", "cn text");
    s.usePool("global");
    EXPECT_EQ(s.cachedTranslation("a1", "fr"), QString::fromUtf8("Deuxième texte\n\n« cité »"));

    auto raw = rawDatabase();
    // Four writes leave three rows: a1/fr and a1/zh-Hant in global, a1/fr in cn.
    EXPECT_EQ(raw->execAndGet("SELECT COUNT(*) FROM translation_cache_region").getInt(), 3);
}

} // namespace
} // namespace halcyra::testing
