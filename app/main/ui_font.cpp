/*
 * Chooses the font families for the UI from the app's locale and, where that names no CJK font,
 * from the system's language. applyUiFont() reads the language from the environment, has
 * applicationFontFamilies() build the list and sets it on the application font.
 */
#include "main/ui_font.h"

#include <QFont>
#include <QGuiApplication>

namespace halcyra {

namespace {

const QString cjkPrefix = QStringLiteral("Noto Sans CJK ");

// The language the system's font fallback ranks fonts by, as fontconfig reads it.
QString systemFontLanguage() {
    // The first variable that is set and not empty wins, so an empty LC_ALL does not hide LANG.
    for (const char* name : {"FC_LANG", "LC_ALL", "LC_CTYPE", "LANG"}) {
        const QString value = qEnvironmentVariable(name);
        if (!value.isEmpty())
            return value;
    }
    return {};
}

} // namespace

QStringList uiFontFamilies(const QString& localeCode) {
    const QString notoSans = QStringLiteral("Noto Sans");
    if (localeCode == u"zh-Hans")
        return {QStringLiteral("Noto Sans CJK SC"), notoSans};
    if (localeCode == u"zh-Hant")
        return {QStringLiteral("Noto Sans CJK TC"), notoSans};
    if (localeCode == u"ja")
        return {QStringLiteral("Noto Sans CJK JP"), notoSans};
    if (localeCode == u"ko")
        return {QStringLiteral("Noto Sans CJK KR"), notoSans};
    if (localeCode == u"th")
        return {notoSans, QStringLiteral("Noto Sans Thai")};
    return {notoSans};
}

QStringList applicationFontFamilies(const QString& localeCode, const QString& systemLanguage) {
    QStringList families = uiFontFamilies(localeCode);
    // A locale with its own CJK font keeps its list whatever the system language is: "ja" on a
    // Chinese system stays with the JP font.
    for (const QString& family : families) {
        if (family.startsWith(cjkPrefix))
            return families;
    }
    // "zh_TW.UTF-8", "zh-tw" and "zh_TW@euro" all name Chinese as written in Taiwan.
    QString tag = systemLanguage.section(QLatin1Char('.'), 0, 0).section(QLatin1Char('@'), 0, 0).toLower();
    // With one separator left, "zh-tw" and "zh_TW.UTF-8" both become "zh_tw", split into "zh" and
    // "tw".
    tag.replace(QLatin1Char('-'), QLatin1Char('_'));
    const QString language = tag.section(QLatin1Char('_'), 0, 0);
    const QString territory = tag.section(QLatin1Char('_'), 1, 1);
    // JP also serves languages other than Chinese and Korean, and an empty one. Chinese without a
    // listed territory, such as "zh" or "zh_CN", gets SC.
    QString region = QStringLiteral("JP");
    if (language == u"zh")
        region = territory == u"tw"                         ? QStringLiteral("TC")
                 : territory == u"hk" || territory == u"mo" ? QStringLiteral("HK")
                                                            : QStringLiteral("SC");
    else if (language == u"ko")
        region = QStringLiteral("KR");
    // Added last, so the earlier families are tried first: "en" with "zh_HK" gives Noto Sans, then
    // Noto Sans CJK HK.
    families.append(cjkPrefix + region);
    return families;
}

void applyUiFont(const QString& localeCode) {
    // Starts from the current font, so its size and weight are kept.
    QFont font = QGuiApplication::font();
    font.setFamilies(applicationFontFamilies(localeCode, systemFontLanguage()));
    QGuiApplication::setFont(font);
}

} // namespace halcyra
