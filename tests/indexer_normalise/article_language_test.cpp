// The language of a story as the client's documents name it.

#include "indexer/normalise/article_language.h"

#include <gtest/gtest.h>

namespace halcyra::indexer {
namespace {

struct Case {
    const char* code;
    const char* language;
};

TEST(ArticleLanguage, NamesLanguagesAsTheClientDoes) {
    const Case cases[] = {
        {"en", "en"},
        {"en-US", "en"},
        {"EN_gb", "en"},
        {" fr-CA ", "fr"},
        {"de-DE", "de"},
        {"ja-JP", "ja"},
        {"ko", "ko"},
        {"th-TH", "th"},
        {"pt-BR", "pt"},
        {"zh", "zh-Hans"},
        {"zh-CN", "zh-Hans"},
        {"zh-SG", "zh-Hans"},
        {"zh-Hans", "zh-Hans"},
        {"ZH_cn", "zh-Hans"},
        {"zh-TW", "zh-Hant"},
        {"zh-HK", "zh-Hant"},
        {"zh-MO", "zh-Hant"},
        {"zh-Hant", "zh-Hant"},
        {"zh-Hant-TW", "zh-Hant"},
        {"zh-hk", "zh-Hant"},
        {"zh-Hans-HK", "zh-Hans"},
        {"yue", "yue"},
        // Not a language tag.
        {"", ""},
        {"  ", ""},
        {"english", ""},
        {"e", ""},
        {"en US", ""},
        {"en-", ""},
        {"12", ""},
        {"x-klingon", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(articleLanguage(QString::fromUtf8(c.code)), QString::fromUtf8(c.language)) << c.code;
}

} // namespace
} // namespace halcyra::indexer
