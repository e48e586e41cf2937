/*
 * Runs the whole application root and checks how it starts, restores and stores its settings,
 * refreshes its region and swaps what the window shows. The fixture launches the app on a data
 * folder; tests then call the root's setters or raise application events and compare three places:
 * the root's own values, the store, and the QML items. Much of the work ends in later turns of the
 * event loop, so checks made straight after a call test what happens at once, and QTest::qWaitFor
 * or a signal spy covers the rest.
 */
#include "l10n/app_locale.h"
#include "l10n/app_localizations.h"
#include "local_ranking/local_ranking_engine.h"
#include "main/news_navigator.h"
#include "main/news_theme.h"
#include "news_account/news_account_client.h"
#include "news_analytics/anonymous_news_analytics.h"
#include "news_app_analytics_v2/news_app_analytics_v2.h"
#include "news_data/news_repository.h"
#include "reader_translation/mac_offline_translator.h"
#include "root_fixture.h"

#include <QCoro/QCoroTask>
#include <QGuiApplication>
#include <QSignalSpy>
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

using namespace halcyra;

namespace {

// Whether a task fails (QCoro::waitFor does not pass a failure on).
QCoro::Task<bool> fails(QCoro::Task<> task) {
    // Awaiting inside the try block rethrows the task's exception here, where it becomes a plain
    // true. Only exceptions derived from std::exception are turned into a result.
    try {
        co_await std::move(task);
    } catch (const std::exception&) {
        co_return true;
    }
    co_return false;
}

class NewsAppTest : public RootFixture {
  protected:
    int launchCount(const QString& regionGroup = QStringLiteral("global")) {
        // Sums over the days, so a test that runs across midnight still gets the right number. SUM
        // over no rows is NULL, which COALESCE turns into 0 for a group that was never counted.
        SQLite::Statement query(app->store().db(),
                                "SELECT COALESCE(SUM(launch_count), 0) FROM news_analytics_local_region "
                                "WHERE region_group = ?");
        query.bind(1, regionGroup.toStdString());
        query.executeStep();
        return query.getColumn(0).getInt();
    }
    // No value means that the key has no row, which tells a setting never written from one written
    // with a default.
    std::optional<QString> stored(const QString& key) { return app->store().setting(key); }
    // Writes to local_settings fail from now on.
    void breakSettingsTable() {
        // Reads of the table fail as well from here on, so tests look at the values held in memory
        // afterwards and no longer call stored().
        app->store().db().exec("ALTER TABLE local_settings RENAME TO local_settings_gone");
    }
};

} // namespace

TEST_F(NewsAppTest, FirstStartOnAnEmptyProfile) {
    // A fatal failure inside the helper only returns from the helper. The wrapper ends the test as
    // well, before app is used.
    ASSERT_NO_FATAL_FAILURE(launch());
    // The frame is built and the root is still resolving its region: the loading screen.
    EXPECT_FALSE(app->regionReady());
    EXPECT_TRUE(item("loadingScreen")->isVisible());
    EXPECT_EQ(shell(), nullptr);

    ASSERT_TRUE(QTest::qWaitFor([this] { return shell() != nullptr; }));
    EXPECT_TRUE(app->regionReady());
    EXPECT_FALSE(item("loadingScreen")->isVisible());
    EXPECT_EQ(app->language(), std::nullopt);
    EXPECT_EQ(app->themeMode(), ThemeMode::system);
    EXPECT_TRUE(app->personalized());
    EXPECT_EQ(app->contentLanguage(), u"all"_qs);
    EXPECT_EQ(app->contentRegion(), u"global"_qs);
    // The identity joins region, content language and content region, here global, all and global.
    // The shell carries the same text in a property, so the two can be compared.
    EXPECT_EQ(app->shellIdentity(), u"global/all/global"_qs);
    EXPECT_EQ(shell()->property("identity").toString(), u"global/all/global"_qs);
    EXPECT_EQ(app->regionConfig(), NewsRegionConfig::global());
    ASSERT_NE(app->repository(), nullptr);
    EXPECT_EQ(app->repository()->region(), NewsRegion::global);
    EXPECT_EQ(app->repository()->contentLanguage(), u"all"_qs);
    EXPECT_EQ(app->repository()->contentRegion(), u"global"_qs);
    ASSERT_NE(app->accountClient(), nullptr);
    EXPECT_EQ(app->accountClient()->baseUrl(), QString()); // no account server configured
    ASSERT_NE(app->recommendation(), nullptr);
    EXPECT_TRUE(app->recommendation()->enabled());
    ASSERT_NE(app->translator(), nullptr);
    EXPECT_EQ(app->translator()->rememberedSource(), u"en"_qs);
    EXPECT_EQ(app->translator()->rememberedTarget(), u"zh-Hans"_qs);
    // One refresh has been started so far; later tests count on this number going up with each
    // further one.
    EXPECT_EQ(app->regionGeneration(), 1);
    EXPECT_EQ(app->testChoice(), NewsTestChoice::auto_);
    // Region applied: the store's pool, the counters' group; the launch counted under "global".
    EXPECT_EQ(app->store().pool(), u"global"_qs);
    EXPECT_EQ(app->usageCounters().regionGroup(), u"global"_qs);
    EXPECT_TRUE(app->launchCounted());
    EXPECT_EQ(launchCount(), 1);
    EXPECT_EQ(launchCount(QStringLiteral("mainland_cn")), 0);
    EXPECT_DOUBLE_EQ(app->analyticsWidth(), 900.0);
    // Nothing read was written back.
    EXPECT_EQ(stored(QStringLiteral("language")), std::nullopt);
    EXPECT_EQ(stored(QStringLiteral("appearance")), std::nullopt);
}

TEST_F(NewsAppTest, RestoreReadsTheStoredSettingsBack) {
    // One stored profile and the state expected after a start on it. Settings missing from the map
    // are missing from the database too, so the rows also test the defaults.
    struct Row {
        const char* name;
        std::map<QString, QString> settings;
        std::optional<QString> language;
        ThemeMode theme;
        bool personalized;
        QString identity;
    };
    const Row rows[] = {
        {"everything chosen",
         {{"language", "ja"},
          {"appearance", "dark"},
          {"recommendations", "off"},
          {"content_language", "follow_ui"},
          {"content_region", "japan"}},
         u"ja"_qs,
         ThemeMode::dark,
         false,
         u"global/follow_ui/japan"_qs},
        {"system language, light",
         {{"language", "system"}, {"appearance", "light"}, {"recommendations", "on"}},
         std::nullopt,
         ThemeMode::light,
         true,
         u"global/all/global"_qs},
        {"unsupported language, odd appearance, empty recommendations",
         {{"language", "es"}, {"appearance", "Dark"}, {"recommendations", ""}},
         std::nullopt,
         ThemeMode::system,
         true,
         u"global/all/global"_qs},
        {"traditional Chinese, content used as stored",
         {{"language", "zh-Hant"},
          {"appearance", "night"},
          {"content_language", ""},
          {"content_region", "mars"}},
         u"zh-Hant"_qs,
         ThemeMode::system,
         true,
         u"global//mars"_qs},
    };
    // The rows show three ways to treat an odd value. An unsupported language falls back to
    // following the system, and an unknown appearance, even one differing only in case, falls back
    // to the system theme. The content region is taken as stored: mars goes unchanged into the
    // identity and the repository.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Clears the folder and makes it again under the same path, so that no setting of the row
        // before is left.
        dir.remove();
        ASSERT_TRUE(QDir().mkpath(dir.path()));
        storeSettings(row.settings);
        ASSERT_NO_FATAL_FAILURE(startReady());
        EXPECT_EQ(app->language(), row.language);
        EXPECT_EQ(app->themeMode(), row.theme);
        // Only an explicit dark choice is expected to give a dark theme here; the rows with
        // ThemeMode::system expect the same as light.
        EXPECT_EQ(app->theme()->dark(), row.theme == ThemeMode::dark);
        EXPECT_EQ(app->personalized(), row.personalized);
        EXPECT_EQ(app->recommendation()->enabled(), row.personalized);
        EXPECT_EQ(app->shellIdentity(), row.identity);
        EXPECT_EQ(shell()->property("identity").toString(), row.identity);
        EXPECT_EQ(QStringLiteral("global/%1/%2")
                      .arg(app->repository()->contentLanguage(), app->repository()->contentRegion()),
                  row.identity);
        // Without a chosen language the locale depends on the system the test runs on, so nothing
        // fixed can be expected.
        if (row.language) {
            EXPECT_EQ(app->texts()->localeCode(), *row.language);
        }
        // Each row needs a start of its own, so the fixture is torn down by hand. gtest calls
        // TearDown() once more after the test body, so it has to bear a second call.
        TearDown();
        QDir(dataDirectory()).removeRecursively();
    }
}

TEST_F(NewsAppTest, SettersWriteTheirSettingWithoutWaiting) {
    ASSERT_NO_FATAL_FAILURE(startReady());
    // The value is read back with no event loop turn in between, so the setter has to write before
    // it returns.
    app->setLanguage(u"ja"_qs);
    EXPECT_EQ(app->language(), u"ja"_qs);
    EXPECT_EQ(app->localeCode(), u"ja"_qs);
    EXPECT_EQ(app->texts()->text(u"settings"_qs), u"設定"_qs);
    EXPECT_EQ(stored(u"language"_qs), u"ja"_qs);
    // Choosing no language stores the word system and does not delete the key. A start reads that
    // word back as no choice.
    app->setLanguage(std::nullopt);
    EXPECT_EQ(stored(u"language"_qs), u"system"_qs);
    EXPECT_EQ(app->explicitLocale(), std::nullopt);
    app->setTheme(ThemeMode::dark);
    EXPECT_EQ(stored(u"appearance"_qs), u"dark"_qs);
    EXPECT_TRUE(app->theme()->dark());
    app->setPersonalized(false);
    EXPECT_EQ(stored(u"recommendations"_qs), u"off"_qs);
    EXPECT_FALSE(app->personalized());
    EXPECT_FALSE(app->recommendation()->enabled());

    // A failed write leaves the choice in force for this run and the old value in the store.
    breakSettingsTable();
    // Each call changes a value that differs from the one in force: dark to light, off to on, no
    // language to French. None of them may throw, although their writes fail.
    app->setTheme(ThemeMode::light);
    app->setPersonalized(true);
    app->setLanguage(u"fr"_qs);
    EXPECT_EQ(app->themeMode(), ThemeMode::light);
    EXPECT_TRUE(app->personalized());
    EXPECT_TRUE(app->recommendation()->enabled());
    EXPECT_EQ(app->localeCode(), u"fr"_qs);
}

// The shell is built anew when its identity changes, and only then.
TEST_F(NewsAppTest, ContentChangesReplaceTheShellThemeAndLanguageDoNot) {
    ASSERT_NO_FATAL_FAILURE(startReady());
    // A QPointer turns null when its item is destroyed, so it tells a rebuilt shell from a kept
    // one even if a new item were placed at the same address.
    QPointer<QQuickItem> first = shell();
    app->setTheme(ThemeMode::dark);
    app->setLanguage(u"th"_qs);
    app->setPersonalized(false);
    // Gives a rebuild that was only queued the chance to happen; without this turn the comparison
    // could pass too early.
    QCoreApplication::processEvents();
    EXPECT_EQ(shell(), first.data());

    EXPECT_FALSE(QCoro::waitFor(fails(app->setContentRegion(u"europe"_qs))));
    EXPECT_EQ(stored(u"content_region"_qs), u"europe"_qs);
    EXPECT_EQ(app->shellIdentity(), u"global/all/europe"_qs);
    // The old shell may go in a later turn of the event loop, so its end is waited for before the
    // new one is looked up.
    EXPECT_TRUE(QTest::qWaitFor([&] { return first.isNull(); }));
    QPointer<QQuickItem> second = shell();
    ASSERT_FALSE(second.isNull());
    EXPECT_EQ(second->property("identity").toString(), u"global/all/europe"_qs);

    EXPECT_FALSE(QCoro::waitFor(fails(app->setContentLanguage(u"de"_qs))));
    EXPECT_EQ(stored(u"content_language"_qs), u"de"_qs);
    // Waits for both halves of the swap, the old shell gone and a new one in place, because the
    // next line uses shell() without a check.
    EXPECT_TRUE(QTest::qWaitFor([&] { return second.isNull() && shell(); }));
    EXPECT_EQ(shell()->property("identity").toString(), u"global/de/europe"_qs);

    EXPECT_EQ(app->repository()->contentLanguage(), u"de"_qs);
    EXPECT_EQ(app->repository()->contentRegion(), u"europe"_qs);

    // A failed write reaches the caller; the repository keeps the new value, the root its own and its shell.
    QPointer<QQuickItem> third = shell();
    breakSettingsTable();
    // Unlike setTheme() and setLanguage(), these setters return a task that carries the failure.
    // Afterwards the repository holds us and ko while the identity still says de and europe.
    EXPECT_TRUE(QCoro::waitFor(fails(app->setContentRegion(u"us"_qs))));
    EXPECT_TRUE(QCoro::waitFor(fails(app->setContentLanguage(u"ko"_qs))));
    QCoreApplication::processEvents();
    EXPECT_EQ(app->repository()->contentRegion(), u"us"_qs);
    EXPECT_EQ(app->repository()->contentLanguage(), u"ko"_qs);
    EXPECT_EQ(app->shellIdentity(), u"global/de/europe"_qs);
    EXPECT_EQ(shell(), third.data());
}

// Overlapping refreshes: only the newest applies its result; the launch is counted once per process.
TEST_F(NewsAppTest, TwoQuickResumesApplyOnlyTheLaterRefresh) {
    ASSERT_NO_FATAL_FAILURE(startReady());
    QPointer<QQuickItem> shellBefore = shell();
    QSignalSpy applied(app, &NewsApp::regionApplied);
    // Moves the store off its pool by hand. Finding global again at the end then proves that the
    // refresh set it, and that it is not just left over from the start.
    app->store().usePool(u"cn"_qs);
    // Fills the cached profile, so that the check for a null pointer below shows it was dropped
    // and not merely never built.
    app->recommendation()->profile();
    ASSERT_NE(app->recommendation()->cachedProfile(), nullptr);
    // Both are called before either is awaited, so they overlap. Each call raises the generation
    // at once, from 1 to 3, and the first refresh finds itself out of date when it gets to its
    // result.
    QCoro::Task<> first = app->onResume();
    QCoro::Task<> second = app->onResume();
    EXPECT_EQ(app->regionGeneration(), 3);
    QCoro::waitFor(std::move(first));
    QCoro::waitFor(std::move(second));
    // Both tasks end without an error, but only one of them may announce a result.
    EXPECT_EQ(applied.count(), 1);
    EXPECT_TRUE(applied.value(0).value(0).toBool());
    EXPECT_EQ(app->store().pool(), u"global"_qs);
    EXPECT_EQ(app->recommendation()->cachedProfile(), nullptr); // rebuilt on its next use
    EXPECT_TRUE(app->regionReady());
    EXPECT_EQ(launchCount(), 1);
    // A resume re-applies the region without the loading screen and keeps the shell.
    EXPECT_EQ(shell(), shellBefore.data());
}

// The application becoming active again resumes the root; its first activation is the start itself.
TEST_F(NewsAppTest, ReturningToTheForegroundRefreshesTheRegion) {
    ASSERT_NO_FATAL_FAILURE(startReady());
    const int generation = app->regionGeneration();
    // Emits the signal by hand, which does not change QGuiApplication::applicationState(). Leaving
    // the foreground must not start a refresh.
    emit qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
    emit qGuiApp->applicationStateChanged(Qt::ApplicationHidden);
    EXPECT_EQ(app->regionGeneration(), generation);
    emit qGuiApp->applicationStateChanged(Qt::ApplicationActive);
    // When the platform has not reported the window active, the signal above is taken as the first
    // activation and starts nothing. A second round of leaving and returning then brings the
    // refresh. Either way exactly one is expected, hence generation + 1.
    if (QGuiApplication::applicationState() != Qt::ApplicationActive && generation == 1) {
        // This platform had not reported the window active before: that was the first activation.
        emit qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
        emit qGuiApp->applicationStateChanged(Qt::ApplicationActive);
    }
    EXPECT_EQ(app->regionGeneration(), generation + 1);
    EXPECT_TRUE(app->regionReady());
    // The spy can be set up after the refresh has started, because no event loop turn lies between
    // them and the result is expected only in a later one.
    QSignalSpy applied(app, &NewsApp::regionApplied);
    EXPECT_TRUE(applied.wait(5000));
    EXPECT_EQ(launchCount(), 1);
}

// Signing in or out: the loading screen at once, the navigation back at its first screen, then ready again.
TEST_F(NewsAppTest, AccountChangeShowsTheLoadingScreenAndPopsTheNavigation) {
    ASSERT_NO_FATAL_FAILURE(startReady());
    // Unlike a resume, an account change has to destroy this shell and build another.
    QPointer<QQuickItem> shellBefore = shell();
    // A screen pushed over the home, as the shell pushes a reader.
    QPointer<QObject> pushed = new QObject;
    // The test never deletes the pushed object. Its QPointer turning null further down shows that
    // it is destroyed after the navigation drops it.
    app->navigator()->push(u"PendingScreen"_qs, pushed);
    // The two depths count differently: navigationDepth() includes the home screen, the
    // navigator's depth() only what was pushed over it. After the pop they are therefore 1 and 0.
    ASSERT_TRUE(QTest::qWaitFor([this] { return navigationDepth() == 2; }));

    app->accountChanged();
    // No event loop turn lies between the call and these checks, so the old account's screens have
    // to leave within accountChanged() itself.
    EXPECT_FALSE(app->regionReady());
    EXPECT_EQ(navigationDepth(), 1);
    EXPECT_EQ(app->navigator()->depth(), 0);
    EXPECT_TRUE(item("loadingScreen")->isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return pushed.isNull(); }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return shellBefore.isNull(); }));

    ASSERT_TRUE(QTest::qWaitFor([this] { return app->regionReady() && shell(); }));
    EXPECT_FALSE(item("loadingScreen")->isVisible());
    EXPECT_EQ(app->store().pool(), u"global"_qs);
    // The region was applied a second time, but the launch still counts once.
    EXPECT_EQ(launchCount(), 1);
}

// The UI follows the system locale until a language is chosen; the chosen one wins over the system.
TEST_F(NewsAppTest, LocaleFollowsTheSystemUntilALanguageIsChosen) {
    storeSettings({{"language", "system"}});
    ASSERT_NO_FATAL_FAILURE(startReady());
    struct Row {
        LocaleParts system;
        QString code;
        QString appName;
    };
    // With no script given, the country decides between the Chinese forms: TW gives zh-Hant, SG
    // gives zh-Hans. Portuguese is not among the UI languages and falls back to en. Thai has its
    // own texts but keeps the Latin app name.
    const Row rows[] = {
        {{u"zh"_qs, {}, u"TW"_qs}, u"zh-Hant"_qs, u"海西拉新聞"_qs},
        {{u"zh"_qs, {}, u"SG"_qs}, u"zh-Hans"_qs, u"海西拉新闻"_qs},
        {{u"pt"_qs, {}, u"BR"_qs}, u"en"_qs, u"HALCYRA NEWS"_qs},
        {{u"th"_qs, u"Thai"_qs, u"TH"_qs}, u"th"_qs, u"HALCYRA NEWS"_qs},
    };
    for (const Row& row : rows) {
        app->setSystemLocale(row.system);
        EXPECT_EQ(app->localeCode(), row.code);
        EXPECT_EQ(app->analyticsLanguage(), row.code);
        // The code is worked out from the system, so it must not show up as a choice of the user.
        EXPECT_EQ(app->explicitLocale(), std::nullopt);
        EXPECT_EQ(app->texts()->text(u"appName"_qs), row.appName);
        // The label is read straight after the change, so its binding has to follow the new locale
        // without a turn of the event loop.
        EXPECT_EQ(item(u"appNameLabel"_qs)->property("text").toString(), row.appName);
    }
    // The system is set to a supported language other than the chosen one, so that ja can only
    // come from the choice.
    app->setSystemLocale(LocaleParts{u"de"_qs, {}, u"DE"_qs});
    app->setLanguage(u"ja"_qs);
    EXPECT_EQ(app->localeCode(), u"ja"_qs);
    EXPECT_EQ(app->explicitLocale(), localeForCode(u"ja"_qs));
    // The choice also has to become Qt's default locale, which code that builds a plain QLocale
    // picks up.
    EXPECT_EQ(QLocale().language(), QLocale::Japanese);
    EXPECT_EQ(app->texts()->text(u"headline"_qs), u"トップニュース"_qs);
    app->setSystemLocale(std::nullopt);
    app->setLanguage(std::nullopt);
    EXPECT_EQ(app->localeCode(), u"en"_qs);
}

TEST_F(NewsAppTest, FrameColoursFollowTheTheme) {
    ASSERT_NO_FATAL_FAILURE(startReady());
    QQuickItem* background = item(u"frameBackground"_qs);
    ASSERT_NE(background, nullptr);
    app->setTheme(ThemeMode::light);
    // The theme fades between its colours, so the background is compared only when the change is
    // over; a reading during it could give a colour in between.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !app->theme()->transitioning(); }));
    EXPECT_EQ(background->property("color").value<QColor>(), QColor::fromRgba(0xFFF5F7FA));
    app->setTheme(ThemeMode::dark);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !app->theme()->transitioning(); }));
    EXPECT_EQ(background->property("color").value<QColor>(), QColor::fromRgba(0xFF000000));
}
