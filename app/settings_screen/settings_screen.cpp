/*
 * Keeps the page's own copy of the choices, changes it at once and then hands the new value to the
 * matching setter from Inputs. Model states take a separate path: refreshModels() fills
 * available_, which models() shows and downloadTask() consults before it asks. clearTask() and
 * downloadTask() wait on question_ until answerDialog() passes the answer on. These coroutines can
 * outlast the screen, so they take a QPointer to it before the first wait and test it before they
 * use a member again.
 */
#include "settings_screen/settings_screen.h"

#include "l10n/app_locale.h"
#include "main/news_navigator.h"
#include "reader_translation/mac_offline_translator.h"
#include "reader_translation/translation_error.h"
#include "settings_screen/settings_rules.h"

#include <QPointer>

#include <algorithm>
#include <exception>

namespace halcyra {

// The fields after inputs_ read from inputs_ and not from the moved-from parameter, which works
// only while inputs_ is declared first in the class.
SettingsScreen::SettingsScreen(Inputs inputs, QObject* parent)
    : QObject(parent), inputs_(std::move(inputs)), contentRegion_(inputs_.contentRegion),
      contentLanguage_(inputs_.contentLanguage),
      language_(inputs_.language.value_or(QStringLiteral("system"))),
      appearance_(themeModeName(inputs_.themeMode)), personalized_(inputs_.personalized) {
    setObjectName(QStringLiteral("Settings"));
    // The returned task is dropped; the coroutine runs on by itself and reports through
    // modelsChanged().
    refreshModels();
}

SettingsScreen::~SettingsScreen() = default;

QVariantList SettingsScreen::sections() {
    QVariantList shown;
    for (const SettingsSection& section : settingsSections()) {
        QVariantList choices;
        for (const SettingsChoice& choice : section.choices)
            choices.append(QVariantMap{{QStringLiteral("value"), choice.value},
                                       {QStringLiteral("textKey"), choice.textKey}});
        shown.append(
            QVariantMap{{QStringLiteral("name"), section.name}, {QStringLiteral("choices"), choices}});
    }
    return shown;
}

QVariantMap SettingsScreen::chosen() const {
    // These keys have to stay equal to the section names in settingsSections(), because the chosen
    // value is looked up by list name.
    return {{QStringLiteral("contentRegion"), contentRegion_},
            {QStringLiteral("contentLanguage"), contentLanguage_},
            {QStringLiteral("language"), language_},
            {QStringLiteral("appearance"), appearance_}};
}

void SettingsScreen::choose(const QString& section, const QString& value) {
    const auto list = std::find_if(settingsSections().begin(), settingsSections().end(),
                                   [&section](const SettingsSection& s) { return s.name == section; });
    // The test for a missing list must come first, since the second one dereferences `list`.
    if (list == settingsSections().end() ||
        std::none_of(list->choices.begin(), list->choices.end(),
                     [&value](const SettingsChoice& choice) { return choice.value == value; }))
        return;

    if (section == QLatin1String("contentRegion")) {
        contentRegion_ = value;
        // Emitted before the setter runs, so the page shows the choice without waiting for the
        // write. Choosing the current value again is not filtered out: it emits and calls the
        // setter once more.
        emit chosenChanged();
        applyContent(inputs_.setContentRegion, value);
    } else if (section == QLatin1String("contentLanguage")) {
        contentLanguage_ = value;
        emit chosenChanged();
        applyContent(inputs_.setContentLanguage, value);
    } else if (section == QLatin1String("language")) {
        language_ = value;
        emit chosenChanged();
        // The reverse of the constructor's value_or(): "system" is passed on as no language, while
        // a code such as "ja" goes through as it is.
        if (inputs_.setLanguage)
            inputs_.setLanguage(value == QLatin1String("system") ? std::nullopt : std::optional(value));
    } else if (section == QLatin1String("appearance")) {
        appearance_ = value;
        emit chosenChanged();
        if (inputs_.setTheme)
            inputs_.setTheme(themeModeFromName(value).value_or(ThemeMode::system));
    }
}

// Static, with its own copies of the setter and the value, so it can finish after the screen is
// gone.
QCoro::Task<> SettingsScreen::applyContent(std::function<QCoro::Task<>(QString)> setter, QString value) {
    if (!setter)
        co_return;
    try {
        QCoro::Task<> applying = setter(value);
        co_await std::move(applying);
    } catch (const std::exception&) {
        // The root keeps its value and the shell stays as it is; the page shows the user's choice.
    }
}

void SettingsScreen::setPersonalized(bool on) {
    // Writing the current value back, as a bound switch may do, neither emits nor reaches the
    // setter.
    if (on == personalized_)
        return;
    personalized_ = on;
    emit chosenChanged();
    if (inputs_.setPersonalized)
        inputs_.setPersonalized(on);
}

QVariantList SettingsScreen::models() const {
    QVariantList rows;
    for (const QString& code : appLocaleCodes())
        rows.append(QVariantMap{{QStringLiteral("code"), code},
                                {QStringLiteral("available"), available_.value(code, false)}});
    return rows;
}

namespace {

// A finished task of the same type as hasPair() returns, so that both arms of the conditional in
// refreshModels() agree.
QCoro::Task<bool> notAsked() {
    co_return false;
}

} // namespace

QCoro::Task<> SettingsScreen::refreshModels() {
    const QPointer<SettingsScreen> self(this);
    // The opening refresh is number 1. If a second starts before it finishes, the counter is 2,
    // and the first one's late answers fail the comparison below and are dropped.
    const int generation = ++refreshGeneration_;
    // Taken out of inputs_ now, so the lambda does not have to go through the screen to reach it.
    MacOfflineTranslator& translator = inputs_.translator;
    // The translator goes after the screen: once the screen is gone, the languages left are not asked.
    QCoro::Task<QHash<QString, bool>> asking = modelAvailability([self, &translator](QString code) {
        return self ? translator.hasPair(QStringLiteral("en"), code) : notAsked();
    });
    QHash<QString, bool> available = co_await std::move(asking);
    // Only the latest refresh decides what the rows show.
    if (!self || generation != refreshGeneration_)
        co_return;
    available_ = std::move(available);
    modelsKnown_ = true;
    emit modelsChanged();
}

QCoro::Task<> SettingsScreen::clearTask() {
    const QPointer<SettingsScreen> self(this);
    QCoro::Task<QString> asking = question_.ask(QStringLiteral("clear"));
    const QString answer = co_await std::move(asking);
    // Any answer but an exact "yes" leaves the data alone.
    if (!self || answer != QLatin1String("yes"))
        co_return;
    if (inputs_.clearRecommendations)
        inputs_.clearRecommendations();
}

QCoro::Task<> SettingsScreen::downloadTask(QString code) {
    // Until the first refresh is in, modelAvailable() is false for all codes, so a request made
    // that early still brings up the question, even for "en".
    if (!isAppLocaleCode(code) || modelAvailable(code))
        co_return;
    const QPointer<SettingsScreen> self(this);
    QCoro::Task<QString> asking = question_.ask(QStringLiteral("download"), code);
    const QString answer = co_await std::move(asking);
    if (!self)
        co_return;
    if (answer == QLatin1String("yes")) {
        // Both are taken while the screen still exists, so a failed download can be reported after
        // the page has closed; the guard covers the navigator going away as well.
        NewsNavigator* navigator = &inputs_.navigator;
        const QPointer<NewsNavigator> navigatorGuard(navigator);
        QString failure;
        try {
            QCoro::Task<> downloading = inputs_.translator.download(code);
            co_await std::move(downloading);
        } catch (const TranslationError& error) {
            // TranslationError is itself a std::exception, so its handler has to stand first for
            // message() to be used.
            failure = error.message();
        } catch (const std::exception& error) {
            failure = QString::fromUtf8(error.what());
        }
        if (!failure.isEmpty()) {
            // The row keeps its state until the next refresh.
            if (navigatorGuard)
                navigator->showMessage(failure);
            co_return;
        }
        if (!self)
            co_return;
    }
    // Reached after a "no" as well as after a successful download; a failed download returns
    // before it.
    QCoro::Task<> refreshing = refreshModels();
    co_await std::move(refreshing);
}

void SettingsScreen::answerDialog(const QString& answer) {
    question_.answer(answer);
}

void SettingsScreen::back() {
    inputs_.navigator.close(this);
}

} // namespace halcyra
