#pragma once

#include "main/theme_mode.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace halcyra {

class MacOfflineTranslator;
class NewsNavigator;

// Every user setting on one page: content region and language, UI language, appearance,
// personalised ordering, clearing the recommendation data, the offline translation models, about.
// The page holds no settings of its own: each choice goes to the root's setter. A pushed page
// (SettingsScreen.qml).
class SettingsScreen : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(SettingsScreenController)
    QML_UNCREATABLE("Created by the shell")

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

    explicit SettingsScreen(Inputs inputs, QObject* parent = nullptr);
    ~SettingsScreen() override;

    // What the screen was opened with.
    const Inputs& inputs() const { return inputs_; }

  private:
    Inputs inputs_;
};

} // namespace halcyra
