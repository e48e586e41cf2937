/*
 * Checks two text mappings that need no server, each through a table of inputs and expected
 * results: the masking of an email address and the choice of a site language from a UI language.
 */
#include "news_account/news_account_client.h"
#include "news_account/news_account_profile.h"

#include <gtest/gtest.h>

namespace halcyra {
namespace {

TEST(NewsAccountProfile, MasksTheAddress) {
    struct Case {
        QString email;
        QString masked;
    };
    // The first @ splits the address, so ab@c@d keeps c@d as its domain, and an empty part on
    // either side gives an empty result. The emoji takes two UTF-16 units, which must stay
    // together as one character.
    const Case cases[] = {
        {QStringLiteral("ann@mail.example"), QStringLiteral("a***@mail.example")},
        {QStringLiteral("a@b"), QStringLiteral("a***@b")},
        {QStringLiteral("ab@c@d"), QStringLiteral("a***@c@d")},
        {QStringLiteral("x@"), QString()},
        {QStringLiteral("@mail.example"), QString()},
        {QStringLiteral("no-at-sign"), QString()},
        {QStringLiteral("@"), QString()},
        {QString(), QString()},
        {QStringLiteral("\U0001F600x@y"), QStringLiteral("\U0001F600***@y")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NewsAccountProfile::maskEmail(c.email), c.masked) << c.email.toStdString();
    // fromServer takes the full address and masks it itself.
    EXPECT_EQ(NewsAccountProfile::fromServer(QStringLiteral("ann"), QStringLiteral("ann@x")),
              (NewsAccountProfile{QStringLiteral("ann"), QStringLiteral("a***@x")}));
}

TEST(NewsAccountClient, SiteLanguageIsChineseJapaneseOrEnglish) {
    struct Case {
        const char* uiLanguage;
        const char* site;
    };
    // An empty or unlisted language falls back to en.
    const Case cases[] = {{"zh-Hans", "zh"}, {"zh-Hant", "zh"}, {"ja", "ja"}, {"en", "en"}, {"ko", "en"},
                          {"th", "en"},      {"fr", "en"},      {"de", "en"}, {"", "en"}};
    for (const Case& c : cases)
        EXPECT_EQ(NewsAccountClient::siteLanguage(QString::fromLatin1(c.uiLanguage)),
                  QString::fromLatin1(c.site))
            << c.uiLanguage;
}

} // namespace
} // namespace halcyra
