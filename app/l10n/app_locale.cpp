/*
 * Translates between the forms a language takes in the app: app locale codes, QLocale values,
 * their separate parts and the names of text sets. The UI's code is settled by
 * resolveLocaleCode(), which takes an explicit choice or reduces the parts read by
 * systemLocaleParts(). localeForCode() goes the other way, from a code to a QLocale, and
 * textSetFor() picks the texts for a locale. The tables are function-local statics that are built
 * on first use and not changed afterwards.
 */
#include "l10n/app_locale.h"

#include "news_data/locale_code.h"

namespace halcyra {

const QStringList& appLocaleCodes() {
    // languageName() pairs this list with its names by position, so an insertion or reordering
    // here must be made there as well.
    static const QStringList codes{QStringLiteral("zh-Hans"), QStringLiteral("zh-Hant"), QStringLiteral("en"),
                                   QStringLiteral("ko"),      QStringLiteral("ja"),      QStringLiteral("th"),
                                   QStringLiteral("fr"),      QStringLiteral("de")};
    return codes;
}

bool isAppLocaleCode(const QString& code) {
    return appLocaleCodes().contains(code);
}

QString languageName(const QString& code) {
    static const QStringList names{QStringLiteral("简体中文"), QStringLiteral("繁體中文"),
                                   QStringLiteral("English"),  QStringLiteral("한국어"),
                                   QStringLiteral("日本語"),   QStringLiteral("ภาษาไทย"),
                                   QStringLiteral("Français"), QStringLiteral("Deutsch")};
    // For example "ko" is at index 3, which selects "한국어". The lookup is exact: plain "zh" is not
    // in the list and gives an empty name.
    const qsizetype index = appLocaleCodes().indexOf(code);
    return index < 0 ? QString() : names.at(index);
}

const QStringList& supportedLocaleTags() {
    static const QStringList tags{QStringLiteral("de"), QStringLiteral("en"),      QStringLiteral("fr"),
                                  QStringLiteral("ja"), QStringLiteral("ko"),      QStringLiteral("th"),
                                  QStringLiteral("zh"), QStringLiteral("zh-Hans"), QStringLiteral("zh-Hant")};
    return tags;
}

bool isSupportedLocale(const QLocale& locale) {
    static const QStringList languages{QStringLiteral("de"), QStringLiteral("en"), QStringLiteral("fr"),
                                       QStringLiteral("ja"), QStringLiteral("ko"), QStringLiteral("th"),
                                       QStringLiteral("zh")};
    // Script and territory play no part, so a British English or Taiwanese Chinese locale passes.
    return languages.contains(LocaleParts::of(locale).language);
}

LocaleParts LocaleParts::of(const QLocale& locale) {
    LocaleParts parts;
    // The C locale names no real language; leaving the part empty is what lets systemLocaleParts()
    // report none.
    if (locale.language() != QLocale::AnyLanguage && locale.language() != QLocale::C)
        parts.language = QLocale::languageToCode(locale.language());
    if (locale.script() != QLocale::AnyScript)
        parts.script = QLocale::scriptToCode(locale.script());
    if (locale.territory() != QLocale::AnyTerritory)
        parts.country = QLocale::territoryToCode(locale.territory());
    return parts;
}

std::optional<LocaleParts> systemLocaleParts() {
    // The list of UI languages is in order of preference and can differ from the system locale,
    // which also governs formats; the latter serves as a fallback when the list is empty.
    const QStringList preferred = QLocale::system().uiLanguages();
    const QLocale locale = preferred.isEmpty() ? QLocale::system() : QLocale(preferred.first());
    LocaleParts parts = LocaleParts::of(locale);
    if (parts.language.isEmpty())
        return std::nullopt;
    return parts;
}

QString resolveLocaleCode(const std::optional<QString>& language, const std::optional<LocaleParts>& system) {
    // An explicit code is returned as it is, without a check against appLocaleCodes().
    if (language)
        return *language;
    if (!system)
        return localeCode(QStringLiteral("en"));
    return localeCode(system->language, system->script, system->country);
}

QLocale localeForCode(const QString& code) {
    // The two Chinese codes carry a script, which codeToLanguage() does not read, so they are
    // matched before the general case.
    if (code == u"zh-Hans")
        return QLocale(QLocale::Chinese, QLocale::SimplifiedHanScript, QLocale::AnyTerritory);
    if (code == u"zh-Hant")
        return QLocale(QLocale::Chinese, QLocale::TraditionalHanScript, QLocale::AnyTerritory);
    return QLocale(QLocale::codeToLanguage(code));
}

std::optional<QLocale> explicitLocale(const std::optional<QString>& language) {
    // An empty optional is passed through rather than resolved, which keeps "follow the system"
    // distinct from a chosen language.
    if (!language)
        return std::nullopt;
    return localeForCode(*language);
}

QString textSetFor(const QLocale& locale) {
    if (!isSupportedLocale(locale))
        return {};
    const LocaleParts parts = LocaleParts::of(locale);
    // Text set names use an underscore, unlike the locale codes: a Chinese locale with script Hant
    // gives "zh_Hant", and one with Hans gives "zh".
    if (parts.language == u"zh")
        return parts.script == u"Hant" ? QStringLiteral("zh_Hant") : QStringLiteral("zh");
    return parts.language;
}

} // namespace halcyra
