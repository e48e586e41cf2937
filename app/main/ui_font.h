#pragma once

#include <QString>
#include <QStringList>

namespace halcyra {

// The font families the UI text is set in for an app locale code, first choice first. Han characters
// take the shapes of the chosen Noto Sans CJK font, so the Chinese, Japanese and Korean UIs each name
// their own; Thai falls back from Noto Sans to Noto Sans Thai.
QStringList uiFontFamilies(const QString& localeCode);

// The application's default families: those of `localeCode`, then, where they name no CJK font, the
// Noto Sans CJK font the system's language `systemLanguage` (a POSIX locale such as "zh_TW.UTF-8",
// or a language tag such as "zh-tw") picks for Chinese, Japanese and Korean text in stories of other
// languages. That is the font the system's font fallback finds for such text; naming it spares every
// size and weight of the UI font a search through the whole fallback list for its first such
// character.
QStringList applicationFontFamilies(const QString& localeCode, const QString& systemLanguage);

// Makes the families of `localeCode` the application's default font.
void applyUiFont(const QString& localeCode);

} // namespace halcyra
