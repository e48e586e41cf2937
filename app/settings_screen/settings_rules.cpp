/*
 * Builds the settings page's choice lists and surveys which translation models are installed. The
 * lists are made once, on first use, and the returned reference stays valid from then on. Both the
 * language lists and the survey run over appLocaleCodes(), so they cover the same codes in the
 * same order.
 */
#include "settings_screen/settings_rules.h"

#include "l10n/app_locale.h"

#include <exception>

namespace halcyra {

namespace {

// The choices passed in stay in front, so "system" or "all" heads its list and the language codes
// follow.
QList<SettingsChoice> withLanguages(QList<SettingsChoice> choices) {
    for (const QString& code : appLocaleCodes())
        choices.append({code, {}});
    return choices;
}

} // namespace

const QList<SettingsSection>& settingsSections() {
    static const QList<SettingsSection> sections{
        {QStringLiteral("contentRegion"),
         {{QStringLiteral("global"), QStringLiteral("regionGlobal")},
          {QStringLiteral("china"), QStringLiteral("regionChina")},
          {QStringLiteral("japan"), QStringLiteral("regionJapan")},
          {QStringLiteral("korea"), QStringLiteral("regionKorea")},
          {QStringLiteral("us"), QStringLiteral("regionUs")},
          {QStringLiteral("europe"), QStringLiteral("regionEurope")},
          {QStringLiteral("southeast_asia"), QStringLiteral("regionSoutheastAsia")}}},
        {QStringLiteral("contentLanguage"),
         withLanguages({{QStringLiteral("all"), QStringLiteral("allLanguages")},
                        {QStringLiteral("follow_ui"), QStringLiteral("followAppLanguage")}})},
        {QStringLiteral("language"),
         withLanguages({{QStringLiteral("system"), QStringLiteral("followDevice")}})},
        {QStringLiteral("appearance"),
         {{QStringLiteral("system"), QStringLiteral("systemTheme")},
          {QStringLiteral("light"), QStringLiteral("light")},
          {QStringLiteral("dark"), QStringLiteral("dark")}}},
    };
    return sections;
}

// The function is taken by value so that the coroutine's frame keeps it alive while the questions
// are awaited one after another.
QCoro::Task<QHash<QString, bool>>
modelAvailability(std::function<QCoro::Task<bool>(QString)> hasPairFromEnglish) {
    QHash<QString, bool> available;
    for (const QString& code : appLocaleCodes()) {
        if (code == QLatin1String("en")) {
            available.insert(code, true);
            continue;
        }
        bool installed = false;
        try {
            // Both the call and the wait are inside the try, so a function that throws before it
            // returns a task also counts as not installed.
            QCoro::Task<bool> asking = hasPairFromEnglish(code);
            installed = co_await std::move(asking);
        } catch (const std::exception&) {
            installed = false;
        }
        available.insert(code, installed);
    }
    co_return available;
}

} // namespace halcyra
