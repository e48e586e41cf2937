#pragma once

#include <QString>

namespace halcyra {

// The app locale code ("zh-Hans", "zh-Hant", "en", "ko", "ja", "th", "fr", "de") of a locale given
// by its language, script and country codes; "en" for every other language.
QString localeCode(const QString& languageCode, const QString& scriptCode = {},
                   const QString& countryCode = {});

} // namespace halcyra
