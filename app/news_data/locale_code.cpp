/*
 * Reduces a language, script and country to one of eight locale codes: Chinese is split by script
 * or country, every other language has to match the list exactly or becomes "en".
 */
#include "news_data/locale_code.h"

#include <QStringList>

namespace halcyra {

QString localeCode(const QString& languageCode, const QString& scriptCode, const QString& countryCode) {
    if (languageCode == u"zh") {
        static const QStringList traditionalCountries{QStringLiteral("TW"), QStringLiteral("HK"),
                                                      QStringLiteral("MO")};
        // Either sign is enough: "zh" with "Hans" and "HK" still gives "zh-Hant", and "zh" alone
        // gives "zh-Hans".
        return scriptCode == u"Hant" || traditionalCountries.contains(countryCode)
                   ? QStringLiteral("zh-Hant")
                   : QStringLiteral("zh-Hans");
    }
    static const QStringList supported{
        QStringLiteral("zh-Hans"), QStringLiteral("zh-Hant"), QStringLiteral("en"), QStringLiteral("ko"),
        QStringLiteral("ja"),      QStringLiteral("th"),      QStringLiteral("fr"), QStringLiteral("de")};
    return supported.contains(languageCode) ? languageCode : QStringLiteral("en");
}

} // namespace halcyra
