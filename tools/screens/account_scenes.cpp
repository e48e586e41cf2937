/*
 * Brings the running application to its personal center or settings page in a requested state. The
 * two public functions check what they can at once and return an error text, or an empty one when
 * the work has begun. The rest runs in a coroutine that outlives the call, counted as activity in
 * ActivityTracker until it ends. Objects may be destroyed during each wait, so they are held by
 * QPointer and tested again.
 */
#include "account_scenes.h"

#include "main/activity_tracker.h"
#include "main/news_app.h"
#include "main/news_navigator.h"
#include "main/news_shell.h"
#include "news_account/in_memory_account_session_vault.h"
#include "news_account/news_account_client.h"
#include "news_web_core/mac_corvane_web_core.h"
#include "personal_center_screen/personal_center_screen.h"
#include "screen_scene.h"
#include "settings_screen/settings_screen.h"
#include "tools/demo_account/totp.h"

#include <QCoreApplication>
#include <QCoro/QCoroSignal>
#include <QCoro/QCoroTimer>
#include <QDateTime>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QScopeGuard>
#include <QTimer>

#include <algorithm>

#include <cstdio>

namespace halcyra {

namespace {

NewsApp* rootOf(QQuickItem* frame) {
    QQmlEngine* engine = qmlEngine(frame);
    return engine ? NewsApp::create(engine, nullptr) : nullptr;
}

void failScene(const QString& message) {
    std::fprintf(stderr, "halcyra-screens: %s\n", qPrintable(message));
    // exit only asks the event loop to stop and then returns, so a caller with steps left must
    // return by itself.
    QCoreApplication::exit(1);
}

// Waits until `screen` is no longer busy (at most 20 s).
QCoro::Task<bool> settled(QPointer<PersonalCenterScreen> screen) {
    // One change of state need not be the end of the work, so busy is tested again after each
    // signal. The 20 seconds count anew for every wait.
    while (screen && screen->busy()) {
        auto stateChange =
            qCoro(screen.data(), &PersonalCenterScreen::stateChanged, std::chrono::seconds(20));
        const auto changed = co_await std::move(stateChange);
        if (!changed)
            co_return false;
    }
    // False when the screen was destroyed while waiting.
    co_return bool(screen);
}

QCoro::Task<> preparePersonalCenter(QPointer<NewsApp> root, QString state) {
    ActivityTracker::instance().begin();
    // The guard pairs end with begin on every way out, including the early returns and exceptions.
    const auto done = qScopeGuard([] { ActivityTracker::instance().end(); });
    const QString password = qEnvironmentVariable("HALCYRA_DEMO_PASSWORD");
    const std::optional<QByteArray> secret =
        demo::base32Decode(qEnvironmentVariable("HALCYRA_DEMO_TOTP_SECRET"));
    // The plain sign-in form needs no account; the other two states need both the password and a
    // secret that decodes to at least one byte.
    if (state != u"signin" && (password.isEmpty() || !secret || secret->isEmpty())) {
        failScene(QStringLiteral("set HALCYRA_DEMO_PASSWORD and HALCYRA_DEMO_TOTP_SECRET for this scene"));
        co_return;
    }
    // A client of the scene's own, over the program's account server, whose session stays in memory.
    auto* client = new NewsAccountClient(root->accountClient()->baseUrl(),
                                         std::make_unique<InMemoryAccountSessionVault>(), root);
    // Computed at the moment of the call, since a code is valid only for a short time. `secret`
    // has a value wherever this is called, thanks to the check above.
    const auto code = [&secret] { return demo::totpCode(*secret, QDateTime::currentSecsSinceEpoch()); };
    // For the profile the client signs in before the screen exists, so the screen is created over
    // a client that already has its session.
    if (state == u"profile") {
        try {
            QCoro::Task<NewsAccountLoginResult> signingIn =
                client->beginSignIn(QStringLiteral("demo"), password);
            const NewsAccountLoginResult first = co_await std::move(signingIn);
            if (first.needsSecondFactor()) {
                QCoro::Task<NewsAccountProfile> confirming =
                    client->completeSignIn(first.challengeId(), code());
                co_await std::move(confirming);
            }
        } catch (const std::exception& e) {
            failScene(
                QStringLiteral("cannot sign in to the demo account: %1").arg(QString::fromUtf8(e.what())));
            co_return;
        }
    }
    // The application may have gone away while the sign-in was waiting.
    if (!root)
        co_return;
    // Static, because the screen stays up after this coroutine has ended.
    static MacCorvaneWebCore webCore;
    QPointer<PersonalCenterScreen> screen = new PersonalCenterScreen({.accountClient = *client,
                                                                      .webCore = webCore,
                                                                      .navigator = *root->navigator(),
                                                                      .language = root->localeCode(),
                                                                      .openSaved = {},
                                                                      .openFollowedEvents = {},
                                                                      .openSettings = {},
                                                                      .accountChanged = {}});
    root->navigator()->push(QStringLiteral("PersonalCenterScreen"), screen);
    QCoro::Task<bool> settling = settled(screen);
    if (!co_await std::move(settling))
        co_return;
    // This state signs in through the screen's own fields and stops where the second factor is
    // asked for; no code is entered. Without a pending challenge there is nothing to show, so the
    // scene fails.
    if (state == u"code") {
        screen->setUserName(QStringLiteral("demo"));
        screen->setPassword(password);
        QCoro::Task<> signingIn = screen->signInTask();
        co_await std::move(signingIn);
        if (screen && !screen->challengePending())
            failScene(QStringLiteral("the demo account asked for no second factor"));
    }
}

QCoro::Task<> prepareSettings(QPointer<NewsApp> root, QPointer<QQuickItem> frame, double scroll) {
    ActivityTracker::instance().begin();
    const auto done = qScopeGuard([] { ActivityTracker::instance().end(); });
    root->shell()->openSettings();
    NewsNavigator* navigator = root->navigator();
    // The page just opened is on top of the stack. A controller of another type gives null, and
    // the wait below is skipped.
    QPointer<SettingsScreen> settings =
        qobject_cast<SettingsScreen*>(navigator->controllerAt(navigator->depth() - 1));
    // The models' rows are shown once their states are known.
    while (settings && !settings->modelsKnown()) {
        auto modelsChange = qCoro(settings.data(), &SettingsScreen::modelsChanged, std::chrono::seconds(20));
        const auto changed = co_await std::move(modelsChange);
        // After 20 seconds without a change the scene goes on with the rows it has.
        if (!changed)
            break;
    }
    // The page is made on a later turn of the event loop: scroll it once it is there.
    for (int attempt = 0; scroll > 0 && attempt < 500 && frame; ++attempt) {
        // 500 attempts of 10 ms give the page about five seconds. A scroll of 0 or less never
        // enters the loop.
        QTimer wait;
        wait.setSingleShot(true);
        wait.start(10);
        co_await wait;
        QQuickItem* list = frame ? ScreenScene::findItem(frame, QStringLiteral("settingsList")) : nullptr;
        // Until the content is taller than the view there is nothing to scroll, so the list is
        // looked up again on the next attempt.
        if (!list || !list->isVisible() || list->property("contentHeight").toDouble() <= list->height())
            continue;
        // The lowest valid position: content of 1500 in a view of 600 gives 900, and a requested
        // 2000 is cut to that.
        const double bottom = list->property("contentHeight").toDouble() - list->height();
        list->setProperty("contentY", std::min(scroll, bottom));
        break;
    }
}

} // namespace

QString showPersonalCenter(QQuickItem* frame, const QString& argument) {
    NewsApp* root = rootOf(frame);
    if (!root)
        return QStringLiteral("the application has no root");
    const QString state = argument.isEmpty() ? QStringLiteral("signin") : argument;
    if (state != u"signin" && state != u"code" && state != u"profile")
        return QStringLiteral("no personal center state '%1'").arg(state);
    // The task runs on after its handle is dropped here.
    preparePersonalCenter(root, state);
    return {};
}

QString showSettings(QQuickItem* frame, const QString& argument) {
    NewsApp* root = rootOf(frame);
    if (!root || !root->shell())
        return QStringLiteral("the application shows no shell");
    // An empty or non-numeric argument converts to 0, which leaves the page at its top.
    prepareSettings(root, frame, argument.toDouble());
    return {};
}

} // namespace halcyra
