#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

#include <optional>

namespace halcyra {

// The eight app locale codes that name a UI language, a content language, a translation language
// and a text set, in the order of the language-name table.
const QStringList& appLocaleCodes();
bool isAppLocaleCode(const QString& code);

// The name of a language in its own script, the same in every text set; empty for other codes.
QString languageName(const QString& code);

// The locales the frame supports, in order, as BCP 47 tags: de, en, fr, ja, ko, th, zh, zh-Hans, zh-Hant.
const QStringList& supportedLocaleTags();
// A locale is supported when its language is one of de, en, fr, ja, ko, th, zh.
bool isSupportedLocale(const QLocale& locale);

// A locale reduced to the codes that locale resolution reads, in Qt's canonical forms
// ("zh", "Hant", "TW"). A part the locale does not name is empty.
struct LocaleParts {
    QString language;
    QString script;
    QString country;

    static LocaleParts of(const QLocale& locale);
    friend bool operator==(const LocaleParts&, const LocaleParts&) = default;
};

// The user's preferred locale: the first UI language of the system locale; none when the system
// names no language (the C or POSIX locale).
std::optional<LocaleParts> systemLocaleParts();

// The app locale code the UI shows: the explicit UI language when there is one, else the system
// locale reduced by localeCode ("en" when there is no system locale).
QString resolveLocaleCode(const std::optional<QString>& language, const std::optional<LocaleParts>& system);

// The locale of an app locale code: zh with script Hans or Hant for the Chinese codes, otherwise
// the locale of that language alone.
QLocale localeForCode(const QString& code);

// The locale the frame is given when the UI language is explicit; none while it follows the system.
std::optional<QLocale> explicitLocale(const std::optional<QString>& language);

// The text set that serves a supported locale: "zh_Hant" for Chinese in the traditional script,
// "zh" for other Chinese, otherwise the language code. Empty for an unsupported locale.
QString textSetFor(const QLocale& locale);

} // namespace halcyra
