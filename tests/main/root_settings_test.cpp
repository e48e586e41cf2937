#include "main/root_settings.h"

#include <gtest/gtest.h>

using namespace halcyra;

namespace {
const std::optional<QString> missing;
std::optional<QString> stored(const char* value) {
    return QString::fromUtf8(value);
}
} // namespace

TEST(RootSettings, LanguageIsOneOfTheEightCodesOrFollowsTheSystem) {
    for (const char* code : {"zh-Hans", "zh-Hant", "en", "ko", "ja", "th", "fr", "de"})
        EXPECT_EQ(RootSettings::language(stored(code)), stored(code)) << code;
    for (const char* other : {"system", "es", "", "zh", "EN", "zh-hant", "ja "})
        EXPECT_EQ(RootSettings::language(stored(other)), std::nullopt) << other;
    EXPECT_EQ(RootSettings::language(missing), std::nullopt);
    EXPECT_EQ(RootSettings::languageValue(std::nullopt), u"system"_qs);
    EXPECT_EQ(RootSettings::languageValue(u"ja"_qs), u"ja"_qs);
}

TEST(RootSettings, AppearanceIsLightDarkOrSystem) {
    EXPECT_EQ(RootSettings::appearance(stored("light")), ThemeMode::light);
    EXPECT_EQ(RootSettings::appearance(stored("dark")), ThemeMode::dark);
    for (const char* other : {"system", "Dark", "LIGHT", "", "night", "dark "})
        EXPECT_EQ(RootSettings::appearance(stored(other)), ThemeMode::system) << other;
    EXPECT_EQ(RootSettings::appearance(missing), ThemeMode::system);
    EXPECT_EQ(RootSettings::appearanceValue(ThemeMode::system), u"system"_qs);
    EXPECT_EQ(RootSettings::appearanceValue(ThemeMode::light), u"light"_qs);
    EXPECT_EQ(RootSettings::appearanceValue(ThemeMode::dark), u"dark"_qs);
}

TEST(RootSettings, PersonalizationIsOffOnlyForExactlyOff) {
    EXPECT_FALSE(RootSettings::personalized(stored("off")));
    for (const char* other : {"on", "", "OFF", "off ", "false", "0"})
        EXPECT_TRUE(RootSettings::personalized(stored(other))) << other;
    EXPECT_TRUE(RootSettings::personalized(missing));
    EXPECT_EQ(RootSettings::personalizedValue(true), u"on"_qs);
    EXPECT_EQ(RootSettings::personalizedValue(false), u"off"_qs);
}

TEST(RootSettings, ContentSettingsAreUsedAsStored) {
    EXPECT_EQ(RootSettings::contentLanguage(missing), u"all"_qs);
    EXPECT_EQ(RootSettings::contentRegion(missing), u"global"_qs);
    EXPECT_EQ(RootSettings::contentLanguage(stored("")), u""_qs);
    EXPECT_EQ(RootSettings::contentLanguage(stored("follow_ui")), u"follow_ui"_qs);
    EXPECT_EQ(RootSettings::contentRegion(stored("mars")), u"mars"_qs);
}
