#pragma once

#include "main/deployment_settings.h"
#include "main/news_test_choice.h"
#include "main/theme_mode.h"
#include "news_region/news_region.h"

#include <QCoro/QCoroTask>
#include <QLocale>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

Q_MOC_INCLUDE("feed_view/feed_view.h")
Q_MOC_INCLUDE("l10n/app_localizations.h")
Q_MOC_INCLUDE("main/news_theme.h")
Q_MOC_INCLUDE("main/news_navigator.h")

class QJSEngine;
class QQmlEngine;

namespace halcyra {

class AnonymousNewsAnalytics;
class AppLocalizations;
class FeedView;
class BinaryMessenger;
class LocalNewsStore;
class NewsAppAnalyticsV2;
class NewsNavigator;
class NewsTheme;
class SystemColorScheme;
struct LocaleParts;

class LocalRankingEngine;
class MacOfflineTranslator;
class NewsAccountClient;
class NewsRepository;

// The application root: restores the user's settings, owns the application-wide state and the
// long-lived services, resolves the region, and decides what the frame shows (the loading screen
// until a region is ready, then the shell), with which theme, locale and window title.
//
// QML reaches the root as the singleton NewsApp of the engine it was exposed to. The frame calls
// show() once it is built; that starts the root.
class NewsApp : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool regionReady READ regionReady NOTIFY regionReadyChanged)
    Q_PROPERTY(QString shellIdentity READ shellIdentity NOTIFY shellIdentityChanged)
    Q_PROPERTY(QString language READ languageCode NOTIFY languageChanged)
    Q_PROPERTY(QString themeMode READ themeModeText NOTIFY themeModeChanged)
    Q_PROPERTY(bool personalized READ personalized NOTIFY personalizedChanged)
    Q_PROPERTY(QString contentLanguage READ contentLanguage NOTIFY shellIdentityChanged)
    Q_PROPERTY(QString contentRegion READ contentRegion NOTIFY shellIdentityChanged)
    Q_PROPERTY(QString localeCode READ localeCode NOTIFY localeChanged)
    Q_PROPERTY(halcyra::AppLocalizations* texts READ texts NOTIFY localeChanged)
    Q_PROPERTY(halcyra::NewsTheme* theme READ theme CONSTANT)
    Q_PROPERTY(QString startFailure READ startFailure NOTIFY startFailureChanged)
    Q_PROPERTY(halcyra::NewsNavigator* navigator READ navigator CONSTANT)

  public:
    // The servers of `deployment` are those of the repository and the account client; the window
    // title and the translations go over `messenger`'s channels.
    NewsApp(LocalNewsStore& store, AnonymousNewsAnalytics& usageCounters,
            NewsAppAnalyticsV2& featureAnalytics, const DeploymentSettings& deployment,
            BinaryMessenger& messenger, QObject* parent = nullptr);
    ~NewsApp() override;

    // Makes this root the NewsApp singleton of `engine`'s QML.
    void exposeTo(QQmlEngine& engine);
    static NewsApp* create(QQmlEngine* engine, QJSEngine*);

    // Called by the frame once it is built: remembers it (its window gets the title) and, the first
    // time, starts the root: the lifecycle is observed and restore() runs, not waited for.
    Q_INVOKABLE void show(QQuickItem* frame);

    QCoro::Task<> restore();
    QCoro::Task<> refreshRegion(bool accountChanged = false);
    QCoro::Task<> onResume();
    // Binds the store, the repository, the ranking engine and the usage counters to the region,
    // then shows the configuration with `ready`.
    void applyRegion(const NewsRegionConfig& config, bool ready);

    // Setters handed to the shell. The first three return at once and do not wait for the write.
    void setLanguage(const std::optional<QString>& language);
    void setTheme(ThemeMode mode);
    void setPersonalized(bool on);
    // These complete after the write; a failed write reaches the caller and leaves the root as it was.
    QCoro::Task<> setContentLanguage(QString language);
    QCoro::Task<> setContentRegion(QString region);
    void setTestChoice(NewsTestChoice) {}
    // The account signed in or out: the loading screen at once, the navigation back to its first
    // screen, then the region is resolved again.
    Q_INVOKABLE void accountChanged();
    // A started feed of `category` in the UI language, owned by `owner` (the item that shows it).
    // Until the main shell hosts the feeds, a tap on a story or an event does nothing.
    Q_INVOKABLE halcyra::FeedView* createFeed(const QString& category, bool narrow, QObject* owner);

    // State.
    const std::optional<QString>& language() const { return language_; }
    QString languageCode() const { return language_.value_or(QString()); }
    ThemeMode themeMode() const { return themeMode_; }
    QString themeModeText() const { return themeModeName(themeMode_); }
    bool personalized() const { return personalized_; }
    QString contentLanguage() const { return contentLanguage_; }
    QString contentRegion() const { return contentRegion_; }
    NewsRegionConfig regionConfig() const { return regionConfig_; }
    bool regionReady() const { return regionReady_; }
    int regionGeneration() const { return regionGeneration_; }
    // Why the start stopped, in the UI language, naming the database; empty while nothing failed. When
    // the settings cannot be read, the loading screen shows this instead of its progress indicator.
    QString startFailure() const { return startFailure_; }
    // Region refreshes that have started and not yet finished (lets a caller wait for quiet).
    int refreshesInFlight() const { return refreshesInFlight_; }
    bool launchCounted() const { return launchCounted_; }
    NewsTestChoice testChoice() const { return NewsTestChoice::auto_; }
    const std::optional<QString>& windowTitle() const { return windowTitle_; }
    // "global/" + content language + "/" + content region: the shell is rebuilt when it changes.
    QString shellIdentity() const;

    // Services.
    LocalNewsStore& store() const { return store_; }
    AnonymousNewsAnalytics& usageCounters() const { return usageCounters_; }
    NewsAppAnalyticsV2& featureAnalytics() const { return featureAnalytics_; }
    NewsRepository* repository() const { return repository_.get(); }
    LocalRankingEngine* recommendation() const { return recommendation_.get(); }
    MacOfflineTranslator* translator() const { return translator_.get(); }
    NewsAccountClient* accountClient() const { return accountClient_.get(); }

    // Locale and theme of the frame.
    std::optional<QLocale> explicitLocale() const;
    // The app locale code of the UI: the explicit language, else the system locale's.
    QString localeCode() const;
    QString analyticsLanguage() const { return localeCode(); }
    // The logical width of the window the frame is shown in; 0 without one.
    double analyticsWidth() const;
    AppLocalizations* texts() const { return texts_.get(); }
    NewsTheme* theme() const { return theme_.get(); }
    // The navigation stack above the first screen, and the window's transient messages.
    NewsNavigator* navigator() const { return navigator_.get(); }

    // The system locale the UI follows while no language is chosen; read from the system at start.
    void setSystemLocale(const std::optional<LocaleParts>& system);

  signals:
    void regionReadyChanged();
    void startFailureChanged();
    void shellIdentityChanged();
    void languageChanged();
    void themeModeChanged();
    void personalizedChanged();
    void localeChanged();
    // A region configuration was applied (at the end of applyRegion), whether or not it changed.
    void regionApplied(bool ready);

  private:
    void onApplicationStateChanged(Qt::ApplicationState state);
    void applyLocale();
    void updateWindowTitle();
    void sendTitleAfterFrame();
    void setContent(const QString& language, const QString& region);
    // A write whose failure leaves the stored value as it was and is not reported.
    void writeWithoutWaiting(const QString& key, const QString& value);

    LocalNewsStore& store_;
    AnonymousNewsAnalytics& usageCounters_;
    NewsAppAnalyticsV2& featureAnalytics_;
    QPointer<BinaryMessenger> messenger_;

    std::optional<QString> language_;
    ThemeMode themeMode_ = ThemeMode::system;
    bool personalized_ = true;
    QString contentLanguage_ = QStringLiteral("all");
    QString contentRegion_ = QStringLiteral("global");
    NewsRegionConfig regionConfig_ = NewsRegionConfig::global();
    bool regionReady_ = false;
    int regionGeneration_ = 0;
    int refreshesInFlight_ = 0;
    bool launchCounted_ = false;
    std::optional<QString> windowTitle_;
    QString startFailure_;

    // Services, created with the root and kept for its life.
    std::unique_ptr<NewsRepository> repository_;
    std::unique_ptr<LocalRankingEngine> recommendation_;
    std::unique_ptr<MacOfflineTranslator> translator_;
    std::unique_ptr<NewsAccountClient> accountClient_;
    NewsRegionResolver regionResolver_;

    std::unique_ptr<NewsNavigator> navigator_;
    std::unique_ptr<AppLocalizations> texts_;
    std::unique_ptr<NewsTheme> theme_;
    std::unique_ptr<SystemColorScheme> systemColorScheme_;
    QString systemLocaleCode_;

    QPointer<QQuickItem> frame_;
    bool started_ = false;
    bool wasActive_ = false;
    std::optional<QString> pendingTitle_;
    QMetaObject::Connection frameSwapped_;
    QMetaObject::Connection frameWindowChanged_;
};

} // namespace halcyra
