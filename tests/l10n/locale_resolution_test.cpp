/*
 * Checks how the device's locale and an optional explicit language are resolved to one language
 * code, and how that code leads on to a QLocale, a text set and a display name. LocaleParts is the
 * step in between: it holds language, script and country as strings, taken from a QLocale or
 * written by hand in a test. The tests are tables of independent cases and share no state.
 */
#include "l10n/app_locale.h"

#include <gtest/gtest.h>

using namespace halcyra;

namespace halcyra {
// GoogleTest finds this printer by argument-dependent lookup, so it has to stand in the namespace
// of LocaleParts. An empty part still gets its dash, as in zh--SG.
void PrintTo(const LocaleParts& parts, std::ostream* out) {
    *out << qPrintable(parts.language) << "-" << qPrintable(parts.script) << "-" << qPrintable(parts.country);
}
} // namespace halcyra

namespace {

// A null tag gives no locale at all, which is a different input from "C": that one yields parts
// with an empty language. Both end at en in the table below.
std::optional<LocaleParts> deviceLocale(const char* tag) {
    if (!tag)
        return std::nullopt;
    return LocaleParts::of(QLocale(QString::fromLatin1(tag)));
}

} // namespace

// The device's locale as Qt parses it (Qt fills in the likely script and country), with and without an
// explicit UI language.
TEST(LocaleResolution, DeviceLocaleAndExplicitLanguage) {
    struct Case {
        const char* device;
        std::optional<QString> language;
        const char* code;
    };
    const Case cases[] = {
        {"zh_TW", std::nullopt, "zh-Hant"},    {"zh_HK", std::nullopt, "zh-Hant"},
        {"zh_MO", std::nullopt, "zh-Hant"},    {"zh_Hant_CN", std::nullopt, "zh-Hant"},
        {"zh_SG", std::nullopt, "zh-Hans"},    {"zh_CN", std::nullopt, "zh-Hans"},
        {"zh", std::nullopt, "zh-Hans"},       {"pt_BR", std::nullopt, "en"},
        {"es_ES", std::nullopt, "en"},         {"de_DE", std::nullopt, "de"},
        {"th_TH", std::nullopt, "th"},         {"ko_KR", std::nullopt, "ko"},
        {"de_DE", QStringLiteral("ja"), "ja"}, {"zh_TW", QStringLiteral("zh-Hans"), "zh-Hans"},
        {nullptr, std::nullopt, "en"},         {"C", std::nullopt, "en"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(resolveLocaleCode(c.language, deviceLocale(c.device)), QString::fromLatin1(c.code))
            << (c.device ? c.device : "no locale") << " / " << qPrintable(c.language.value_or("none"));
    }
}

TEST(LocaleResolution, LocalePartsAreQtsCanonicalCodes) {
    // Qt has no data for Traditional Chinese in China: it keeps the script and picks its own country.
    EXPECT_EQ(LocaleParts::of(QLocale(QStringLiteral("zh_Hant_CN"))).script, u"Hant"_qs);
    // The script outranks the country, so Hant with CN still gives zh-Hant. With an empty script,
    // as in the next two lines, the country decides.
    EXPECT_EQ(resolveLocaleCode(std::nullopt, LocaleParts{u"zh"_qs, u"Hant"_qs, u"CN"_qs}), u"zh-Hant"_qs);
    EXPECT_EQ(resolveLocaleCode(std::nullopt, LocaleParts{u"zh"_qs, {}, u"SG"_qs}), u"zh-Hans"_qs);
    EXPECT_EQ(resolveLocaleCode(std::nullopt, LocaleParts{u"zh"_qs, {}, u"HK"_qs}), u"zh-Hant"_qs);
    EXPECT_EQ(LocaleParts::of(QLocale(QStringLiteral("pt-BR"))),
              (LocaleParts{QStringLiteral("pt"), QStringLiteral("Latn"), QStringLiteral("BR")}));
    EXPECT_EQ(LocaleParts::of(QLocale::c()).language, QString());
}

// Each code becomes a locale that chooses the text set of that code again.
TEST(LocaleResolution, CodesRoundTripThroughLocaleAndTextSet) {
    // Code and text set are spelled differently just for Chinese: zh-Hans uses zh, and zh-Hant
    // uses zh_Hant with an underscore.
    const std::pair<const char*, const char*> cases[] = {
        {"zh-Hans", "zh"}, {"zh-Hant", "zh_Hant"}, {"en", "en"}, {"ko", "ko"},
        {"ja", "ja"},      {"th", "th"},           {"fr", "fr"}, {"de", "de"},
    };
    for (const auto& [code, textSet] : cases) {
        const QLocale locale = localeForCode(QString::fromLatin1(code));
        EXPECT_TRUE(isSupportedLocale(locale)) << code;
        EXPECT_EQ(textSetFor(locale), QString::fromLatin1(textSet)) << code;
        EXPECT_EQ(explicitLocale(QString::fromLatin1(code)), locale) << code;
    }
    // Both Chinese codes share one language, so the script is what tells their locales apart.
    EXPECT_EQ(localeForCode(QStringLiteral("zh-Hant")).script(), QLocale::TraditionalHanScript);
    EXPECT_EQ(localeForCode(QStringLiteral("zh-Hans")).script(), QLocale::SimplifiedHanScript);
    EXPECT_EQ(explicitLocale(std::nullopt), std::nullopt);
    EXPECT_FALSE(isSupportedLocale(QLocale(QStringLiteral("es_ES"))));
    // There is no fallback to English at this step: es_ES becomes en in resolveLocaleCode, but its
    // text set is empty.
    EXPECT_EQ(textSetFor(QLocale(QStringLiteral("es_ES"))), QString());
}

TEST(LocaleResolution, SupportedLocalesAndLanguageNames) {
    // The order counts in this comparison, and plain zh is listed beside its two script forms.
    EXPECT_EQ(supportedLocaleTags(),
              (QStringList{"de", "en", "fr", "ja", "ko", "th", "zh", "zh-Hans", "zh-Hant"}));
    const std::pair<const char*, QString> names[] = {
        {"zh-Hans", QStringLiteral("简体中文")}, {"zh-Hant", QStringLiteral("繁體中文")},
        {"en", QStringLiteral("English")},       {"ko", QStringLiteral("한국어")},
        {"ja", QStringLiteral("日本語")},        {"th", QStringLiteral("ภาษาไทย")},
        {"fr", QStringLiteral("Français")},      {"de", QStringLiteral("Deutsch")},
    };
    for (const auto& [code, name] : names)
        EXPECT_EQ(languageName(QString::fromLatin1(code)), name) << code;
    EXPECT_EQ(languageName(QStringLiteral("es")), QString());
}
