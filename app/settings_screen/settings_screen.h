#pragma once

#include "main/theme_mode.h"
#include "news_ui/dialog_question.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

namespace halcyra {

class MacOfflineTranslator;
class NewsNavigator;

// Every user setting on one page: content region and language, UI language, appearance,
// personalised ordering, clearing the recommendation data, the offline translation models, about.
// The page holds no settings of its own: each choice goes to the root's setter. A pushed page
// (SettingsScreen.qml).
//
// The translation models' states are asked when the page opens and after every download question;
// until the answers are in, every model reads as not downloaded. The questions the page asks (a
// model download, clearing the recommendation data) are drawn by the view from `dialog` and answered
// with answerDialog().
class SettingsScreen : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(SettingsScreenController)
    QML_UNCREATABLE("Created by the shell")

    // The four single-choice lists: "name" (also their heading's text key) and "choices", each a
    // "value" and the "textKey" of its label (empty: the language name of the value).
    Q_PROPERTY(QVariantList sections READ sections CONSTANT)
    // The value chosen in each list, by list name.
    Q_PROPERTY(QVariantMap chosen READ chosen NOTIFY chosenChanged)
    Q_PROPERTY(bool personalized READ personalized WRITE setPersonalized NOTIFY chosenChanged)
    // One row per app locale code: "code" and "available".
    Q_PROPERTY(QVariantList models READ models NOTIFY modelsChanged)
    // "" (none), "download" (a model for dialogLanguage) or "clear"; answered "yes" or "no".
    Q_PROPERTY(QString dialog READ dialog NOTIFY dialogChanged)
    Q_PROPERTY(QString dialogLanguage READ dialogLanguage NOTIFY dialogChanged)

  public:
    struct Inputs {
        MacOfflineTranslator& translator;
        // Transient messages.
        NewsNavigator& navigator;
        std::optional<QString> language; // none: follow the device
        ThemeMode themeMode = ThemeMode::system;
        bool personalized = true;
        QString contentLanguage;
        QString contentRegion;
        std::function<void(const std::optional<QString>&)> setLanguage;
        std::function<void(ThemeMode)> setTheme;
        std::function<void(bool)> setPersonalized;
        std::function<QCoro::Task<>(QString)> setContentLanguage;
        std::function<QCoro::Task<>(QString)> setContentRegion;
        std::function<void()> clearRecommendations;
    };

    // Starts asking for the models' states at once.
    explicit SettingsScreen(Inputs inputs, QObject* parent = nullptr);
    ~SettingsScreen() override;

    // What the screen was opened with.
    const Inputs& inputs() const { return inputs_; }

    static QVariantList sections();
    QVariantMap chosen() const;
    bool personalized() const { return personalized_; }
    void setPersonalized(bool on);
    QVariantList models() const;
    bool modelAvailable(const QString& code) const { return available_.value(code, false); }
    // Whether the models' states have been asked at least once since the page opened.
    bool modelsKnown() const { return modelsKnown_; }
    QString dialog() const { return question_.dialog(); }
    QString dialogLanguage() const { return question_.language(); }

    // A choice in one of the lists (by list name); unknown lists and values are ignored.
    Q_INVOKABLE void choose(const QString& section, const QString& value);
    // Asks whether to clear the recommendation data; only a yes clears it.
    Q_INVOKABLE void requestClear() { clearTask(); }
    // Asks whether to download the model of `code`, downloads it on a yes, then refreshes the states.
    Q_INVOKABLE void requestDownload(const QString& code) { downloadTask(code); }
    Q_INVOKABLE void answerDialog(const QString& answer);
    Q_INVOKABLE void back();

    QCoro::Task<> refreshModels();
    QCoro::Task<> clearTask();
    QCoro::Task<> downloadTask(QString code);

  signals:
    void chosenChanged();
    void modelsChanged();
    void dialogChanged();

  private:
    // Runs one of the root's content setters; a write that fails leaves the root as it was.
    static QCoro::Task<> applyContent(std::function<QCoro::Task<>(QString)> setter, QString value);

    Inputs inputs_;
    QString contentRegion_;
    QString contentLanguage_;
    QString language_; // "system" or a code
    QString appearance_;
    bool personalized_;
    QHash<QString, bool> available_;
    bool modelsKnown_ = false;
    int refreshGeneration_ = 0;
    DialogQuestion question_{[this] { emit dialogChanged(); }};
};

} // namespace halcyra
