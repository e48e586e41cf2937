#include "main/ui_font.h"

#include <QFont>
#include <QGuiApplication>

namespace halcyra {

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

void applyUiFont(const QString& localeCode) {
    QFont font = QGuiApplication::font();
    font.setFamilies(uiFontFamilies(localeCode));
    QGuiApplication::setFont(font);
}

} // namespace halcyra
