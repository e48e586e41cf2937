/*
 * Restores the stored settings, resolves the region and keeps a NewsShell while a region is ready.
 * The first show runs restore, which applies the settings and awaits refreshRegion; applyRegion
 * then binds the services, and its signal makes updateShell build the shell. Setters change a
 * member and emit a signal: language, theme and personalization reach the living shell as new
 * values, while a new content language or region replaces it. A coroutine that goes on after a
 * wait first checks through a QPointer that the root still exists.
 */
#include "main/news_app.h"

#include "embedding/method_channel.h"
#include "l10n/app_locale.h"
#include "l10n/app_localizations.h"
#include "local_ranking/local_ranking_engine.h"
#include "local_store/local_news_store.h"
#include "main/news_navigator.h"
#include "main/news_shell.h"
#include "main/news_theme.h"
#include "main/root_settings.h"
#include "main/system_color_scheme.h"
#include "main/ui_font.h"
#include "news_account/news_account_client.h"
#include "news_analytics/anonymous_news_analytics.h"
#include "news_app_analytics_v2/news_app_analytics_v2.h"
#include "news_data/news_repository.h"
#include "news_web_core/mac_corvane_web_core.h"
#include "reader_translation/mac_offline_translator.h"

#include <QDir>
#include <QGuiApplication>
#include <QHash>
#include <QJSEngine>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QScopeGuard>

namespace halcyra {

namespace {

const QString windowChannel = QStringLiteral("net.halcyra.news/window");

// The root that each engine's QML gets. A QPointer turns null when its root is destroyed, so
// create cannot return a dangling one.
QHash<QQmlEngine*, QPointer<NewsApp>>& exposedRoots() {
    static QHash<QQmlEngine*, QPointer<NewsApp>> roots;
    return roots;
}

} // namespace

NewsApp::NewsApp(LocalNewsStore& store, AnonymousNewsAnalytics& usageCounters,
                 NewsAppAnalyticsV2& featureAnalytics, const DeploymentSettings& deployment,
                 BinaryMessenger& messenger, QObject* parent)
    : QObject(parent), store_(store), usageCounters_(usageCounters), featureAnalytics_(featureAnalytics),
      messenger_(&messenger), repository_(std::make_unique<NewsRepository>(store, deployment.newsServer)),
      recommendation_(std::make_unique<LocalRankingEngine>(store)),
      translator_(std::make_unique<MacOfflineTranslator>(store, messenger)),
      accountClient_(std::make_unique<NewsAccountClient>(deployment.accountServer)),
      webCore_(std::make_unique<MacCorvaneWebCore>()), navigator_(std::make_unique<NewsNavigator>()),
      texts_(std::make_unique<AppLocalizations>()), theme_(std::make_unique<NewsTheme>()),
      systemColorScheme_(std::make_unique<SystemColorScheme>()),
      systemLocaleCode_(resolveLocaleCode(std::nullopt, systemLocaleParts())) {
    // The signal reports changes only, so the current value is taken over first.
    theme_->setSystemDark(systemColorScheme_->dark());
    connect(systemColorScheme_.get(), &SystemColorScheme::darkChanged, theme_.get(),
            &NewsTheme::setSystemDark);
    // No setting has been read yet, so this applies the system locale; restore applies the chosen
    // language later.
    applyLocale();
    // These two can create, replace or remove the shell; the four below only push values into it.
    // Language and locale are both needed: choosing "en" while the system already gives "en"
    // changes the language but not the locale code, and a new system locale does the reverse.
    connect(this, &NewsApp::regionReadyChanged, this, &NewsApp::updateShell);
    connect(this, &NewsApp::shellIdentityChanged, this, &NewsApp::updateShell);
    connect(this, &NewsApp::personalizedChanged, this, &NewsApp::updateShellValues);
    connect(this, &NewsApp::languageChanged, this, &NewsApp::updateShellValues);
    connect(this, &NewsApp::themeModeChanged, this, &NewsApp::updateShellValues);
    connect(this, &NewsApp::localeChanged, this, &NewsApp::updateShellValues);
}

// Left to ~QObject, the shell would be deleted after the members that own the services are gone.
NewsApp::~NewsApp() {
    // The shell and what it holds go before the services they use.
    delete shell_;
    // A root may be exposed to several engines, so the whole map is searched. The QPointers still
    // equal this here: they are cleared only in ~QObject.
    for (auto it = exposedRoots().begin(); it != exposedRoots().end();)
        it = it.value() == this ? exposedRoots().erase(it) : std::next(it);
}

// Must run before the engine's QML first uses the singleton, since the engine keeps the instance
// it got from create.
void NewsApp::exposeTo(QQmlEngine& engine) {
    exposedRoots().insert(&engine, this);
}

NewsApp* NewsApp::create(QQmlEngine* engine, QJSEngine*) {
    NewsApp* root = exposedRoots().value(engine);
    // Without this the engine would take ownership of the singleton and delete a root that C++
    // owns.
    if (root)
        QJSEngine::setObjectOwnership(root, QJSEngine::CppOwnership);
    return root;
}

// May be called again with another frame: the window connection moves to it, but the start happens
// once. A frame can get its window only later, and a title still pending is sent then.
void NewsApp::show(QQuickItem* frame) {
    disconnect(frameWindowChanged_);
    frame_ = frame;
    if (frame_)
        frameWindowChanged_ =
            connect(frame_, &QQuickItem::windowChanged, this, [this] { sendTitleAfterFrame(); });
    updateWindowTitle();
    if (started_)
        return;
    started_ = true;
    if (qGuiApp) {
        // If the application is active already, the next activation is a return to the foreground
        // and must count as one.
        wasActive_ = QGuiApplication::applicationState() == Qt::ApplicationActive;
        connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
                &NewsApp::onApplicationStateChanged);
    }
    // The task runs at once up to its first wait and goes on by itself after the returned handle
    // is dropped.
    restore();
}

void NewsApp::onApplicationStateChanged(Qt::ApplicationState state) {
    // The first activation after the start is the start itself, not a return to the foreground.
    if (state != Qt::ApplicationActive)
        return;
    // Started while inactive, the first activation finds false and only sets the flag; the second
    // finds true and resumes.
    const bool returning = wasActive_;
    wasActive_ = true;
    if (returning)
        onResume();
}

QCoro::Task<> NewsApp::restore() {
    // The store answers at once, so the root is still shown when the values are applied.
    std::optional<QString> language, appearance, recommendations, contentLanguage, contentRegion;
    // All five values are read before one is applied, so a failed read leaves the defaults
    // untouched.
    try {
        language = store_.setting(RootSettings::languageKey);
        appearance = store_.setting(RootSettings::appearanceKey);
        recommendations = store_.setting(RootSettings::recommendationsKey);
        contentLanguage = store_.setting(RootSettings::contentLanguageKey);
        contentRegion = store_.setting(RootSettings::contentRegionKey);
    } catch (const std::exception& failure) {
        // Nothing can be shown without the settings: say so, instead of loading for ever.
        startFailure_ = texts_->text(QStringLiteral("settingsUnreadable"))
                            .arg(QDir::toNativeSeparators(store_.databasePath()),
                                 QString::fromUtf8(failure.what()).simplified());
        emit startFailureChanged();
        co_return;
    }
    // No region is ready yet, so the identity signal builds no shell. The repository does not
    // follow setContent and is told separately, before the region is resolved.
    setContent(RootSettings::contentLanguage(contentLanguage), RootSettings::contentRegion(contentRegion));
    repository_->setContentLanguage(contentLanguage_);
    repository_->setContentRegion(contentRegion_);
    language_ = RootSettings::language(language);
    themeMode_ = RootSettings::appearance(appearance);
    personalized_ = RootSettings::personalized(recommendations);
    recommendation_->setEnabled(personalized_);
    theme_->setMode(themeMode_);
    emit languageChanged();
    emit themeModeChanged();
    emit personalizedChanged();
    applyLocale();
    auto refreshing = refreshRegion(false);
    co_await std::move(refreshing);
}

// Only the newest refresh applies its result. If a resume starts number 3 and a sign-in number 4
// before 3 is answered, 3 finds 4 in regionGeneration_ and stops, whichever answer comes first.
QCoro::Task<> NewsApp::refreshRegion(bool accountChanged) {
    const int generation = ++regionGeneration_;
    ++refreshesInFlight_;
    QPointer<NewsApp> self(this);
    // Counts down on every way out, an exception included, and goes through the QPointer because
    // the root may be gone by then.
    const auto finished = qScopeGuard([self] {
        if (self)
            --self->refreshesInFlight_;
    });
    // Not ready removes the shell before the wait below. Without an account change the present
    // shell stays while the region is resolved.
    if (accountChanged) {
        applyRegion(NewsRegionConfig::global(), false);
        navigator_->popToFirst();
    }
    auto resolving = regionResolver_.resolve();
    const NewsRegionConfig config = co_await std::move(resolving);
    // A newer refresh has started: it applies its own result.
    if (!self || generation != regionGeneration_)
        co_return;
    applyRegion(config, true);
    // Counted once in a run, and only when a region has been applied; a refresh that was overtaken
    // does not get here.
    if (!launchCounted_) {
        launchCounted_ = true;
        usageCounters_.count(QStringLiteral("launch_count"));
    }
    auto starting = featureAnalytics_.appStart(analyticsLanguage(), analyticsWidth());
    co_await std::move(starting);
    if (!self)
        co_return;
    featureAnalytics_.flush(analyticsLanguage(), analyticsWidth());
}

QCoro::Task<> NewsApp::onResume() {
    QPointer<NewsApp> self(this);
    auto refreshing = refreshRegion(false);
    co_await std::move(refreshing);
    // The region can be unready here when an account change overtook this refresh; nothing is
    // reported then.
    if (!self || !regionReady_)
        co_return;
    auto reporting = featureAnalytics_.foreground(analyticsLanguage(), analyticsWidth());
    co_await std::move(reporting);
    if (!self)
        co_return;
    featureAnalytics_.flush(analyticsLanguage(), analyticsWidth());
}

// The services are bound and regionConfig_ is set before the signal, because updateShell runs
// inside that emit and builds the shell from them. When readiness stays the same, the shell is
// kept and only regionApplied is emitted.
void NewsApp::applyRegion(const NewsRegionConfig& config, bool ready) {
    store_.usePool(NewsRegionValue::pool(NewsRegion::global));
    repository_->useRegion(config);
    recommendation_->dropCachedProfile();
    usageCounters_.setRegionGroup(QStringLiteral("global"));
    regionConfig_ = config;
    if (regionReady_ != ready) {
        regionReady_ = ready;
        emit regionReadyChanged();
    }
    emit regionApplied(ready);
}

// No value means that the UI follows the system locale. The change takes effect before the write,
// so a failed write does not hold it back.
void NewsApp::setLanguage(const std::optional<QString>& language) {
    language_ = language;
    emit languageChanged();
    applyLocale();
    writeWithoutWaiting(RootSettings::languageKey, RootSettings::languageValue(language));
}

void NewsApp::setTheme(ThemeMode mode) {
    themeMode_ = mode;
    theme_->setMode(mode);
    emit themeModeChanged();
    writeWithoutWaiting(RootSettings::appearanceKey, RootSettings::appearanceValue(mode));
}

void NewsApp::setPersonalized(bool on) {
    personalized_ = on;
    recommendation_->setEnabled(on);
    emit personalizedChanged();
    writeWithoutWaiting(RootSettings::recommendationsKey, RootSettings::personalizedValue(on));
}

void NewsApp::writeWithoutWaiting(const QString& key, const QString& value) {
    try {
        store_.setSetting(key, value);
    } catch (const std::exception&) {
        // The choice holds for this run; the stored one stays.
    }
}

// Nothing here waits, so the body runs within the call. An exception from the write is kept in the
// task and thrown where it is awaited; setContent comes last so that the shell is not rebuilt in
// that case.
QCoro::Task<> NewsApp::setContentLanguage(QString language) {
    repository_->setContentLanguage(language);
    store_.setSetting(RootSettings::contentLanguageKey, language);
    setContent(language, contentRegion_);
    co_return;
}

QCoro::Task<> NewsApp::setContentRegion(QString region) {
    repository_->setContentRegion(region);
    store_.setSetting(RootSettings::contentRegionKey, region);
    setContent(contentLanguage_, region);
    co_return;
}

void NewsApp::setContent(const QString& language, const QString& region) {
    // The signal replaces the whole shell, so choosing the same content again must not emit it.
    if (language == contentLanguage_ && region == contentRegion_)
        return;
    contentLanguage_ = language;
    contentRegion_ = region;
    emit shellIdentityChanged();
}

void NewsApp::accountChanged() {
    refreshRegion(true);
}

// Does nothing when the shell already matches: none while unready, or one built for the present
// identity. Going from "global/all/global" to another content region changes the identity and
// replaces the shell.
void NewsApp::updateShell() {
    const QString identity = shellIdentity();
    if (regionReady_ == static_cast<bool>(shell_) && (!shell_ || identity == shellBuiltFor_))
        return;
    // Deleted later because the shell's own callback may be what led here, by way of
    // setContentLanguage or setContentRegion.
    if (shell_)
        shell_->deleteLater();
    shell_ = nullptr;
    if (regionReady_) {
        // The callbacks hold a QPointer, so one called after the root is gone does nothing.
        const QPointer<NewsApp> self(this);
        NewsShell::Inputs inputs{
            .store = store_,
            .repository = *repository_,
            .translator = *translator_,
            .recommendation = *recommendation_,
            .usageCounters = usageCounters_,
            .featureAnalytics = featureAnalytics_,
            .accountClient = *accountClient_,
            .webCore = *webCore_,
            .navigator = *navigator_,
            .regionConfig = regionConfig_,
            .identity = identity,
            .contentLanguage = contentLanguage_,
            .contentRegion = contentRegion_,
            .setContentLanguage = [self](QString language) -> QCoro::Task<> {
                // The captured pointer lives in the closure, not in the coroutine's frame, so it
                // is read only before the wait.
                if (self) {
                    auto setting = self->setContentLanguage(std::move(language));
                    co_await std::move(setting);
                }
            },
            .setContentRegion = [self](QString region) -> QCoro::Task<> {
                if (self) {
                    auto setting = self->setContentRegion(std::move(region));
                    co_await std::move(setting);
                }
            },
            .accountChanged =
                [self] {
                    if (self)
                        self->accountChanged();
                },
            .setLanguage =
                [self](const std::optional<QString>& language) {
                    if (self)
                        self->setLanguage(language);
                },
            .setTheme =
                [self](ThemeMode mode) {
                    if (self)
                        self->setTheme(mode);
                },
            .setPersonalized =
                [self](bool on) {
                    if (self)
                        self->setPersonalized(on);
                },
            .width = analyticsWidth(),
        };
        shell_ = new NewsShell(std::move(inputs), shellValues(), this);
    }
    shellBuiltFor_ = identity;
    emit shellChanged();
}

// What can change without a new shell. `language` is the user's choice and may be unset;
// `shellLanguage` is the resolved code.
NewsShell::RootValues NewsApp::shellValues() const {
    return {.personalized = personalized_,
            .language = language_,
            .themeMode = themeMode_,
            .shellLanguage = localeCode()};
}

void NewsApp::updateShellValues() {
    if (shell_)
        shell_->setRootValues(shellValues());
}

QString NewsApp::shellIdentity() const {
    return QStringLiteral("global/%1/%2").arg(contentLanguage_, contentRegion_);
}

std::optional<QLocale> NewsApp::explicitLocale() const {
    return halcyra::explicitLocale(language_);
}

QString NewsApp::localeCode() const {
    return language_.value_or(systemLocaleCode_);
}

double NewsApp::analyticsWidth() const {
    const QQuickWindow* window = frame_ ? frame_->window() : nullptr;
    return window ? window->width() : 0.0;
}

// While a language is chosen, localeCode stays the same and the new system code is only kept for
// later.
void NewsApp::setSystemLocale(const std::optional<LocaleParts>& system) {
    systemLocaleCode_ = resolveLocaleCode(std::nullopt, system);
    applyLocale();
}

void NewsApp::applyLocale() {
    const QString code = localeCode();
    if (code == texts_->localeCode())
        return;
    // Texts, default locale and font are in place before retranslate and localeChanged make QML
    // evaluate its bindings again.
    texts_->load(code);
    QLocale::setDefault(localeForCode(code));
    applyUiFont(code);
    if (QQmlEngine* engine = frame_ ? qmlEngine(frame_) : nullptr)
        engine->retranslate();
    emit localeChanged();
    updateWindowTitle();
}

void NewsApp::updateWindowTitle() {
    const QString name = texts_->text(QStringLiteral("appName"));
    // Without a frame windowTitle_ stays unset, so the first show still finds a difference and
    // queues the title.
    if (!frame_ || name == windowTitle_)
        return;
    windowTitle_ = name;
    pendingTitle_ = name;
    sendTitleAfterFrame();
}

// At most one connection waits for a frame. A title set meanwhile replaces pendingTitle_, and that
// same frame sends the newer one.
void NewsApp::sendTitleAfterFrame() {
    QQuickWindow* window = frame_ ? frame_->window() : nullptr;
    if (!pendingTitle_ || !window || frameSwapped_)
        return;
    // With the threaded render loop this signal comes from the render thread; `this` as the
    // context brings the call to the root's thread.
    frameSwapped_ = connect(window, &QQuickWindow::frameSwapped, this, [this] {
        disconnect(frameSwapped_);
        // Cleared so that the next title can connect again.
        frameSwapped_ = {};
        const std::optional<QString> title = std::exchange(pendingTitle_, std::nullopt);
        if (title && messenger_)
            MethodChannel(*messenger_, windowChannel).invokeMethod(QStringLiteral("setTitle"), *title);
    });
    // An idle window may draw no frame by itself, and the title would wait for one.
    window->update();
}

} // namespace halcyra
