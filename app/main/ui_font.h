#pragma once

#include <QString>
#include <QStringList>

namespace halcyra {

// The font families the UI text is set in for an app locale code, first choice first. Han characters
// take the shapes of the chosen Noto Sans CJK font, so the Chinese, Japanese and Korean UIs each name
// their own; Thai falls back from Noto Sans to Noto Sans Thai.
QStringList uiFontFamilies(const QString& localeCode);

// Makes the families of `localeCode` the application's default font.
void applyUiFont(const QString& localeCode);

} // namespace halcyra
