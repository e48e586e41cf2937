// The settings page in the real window, opened from the shell: the choices as screen readers see
// them, following the device language through the root, and clearing the recommendation data.

#include "l10n/app_localizations.h"
#include "local_store/local_news_store.h"
#include "main/news_navigator.h"
#include "main/news_shell.h"
#include "main/root_fixture.h"
#include "news_data/news_article.h"
#include "runner/memory_translation_engine.h"
#include "settings_screen/settings_screen.h"

#include <QAccessible>
#include <QPointer>
#include <QTest>

namespace halcyra {
namespace {

// Tests that need stored settings or another translation engine put them in place before open(),
// because open() starts the application only while `app` is still null.
class SettingsUiTest : public RootFixture {
  protected:
    // Returns the controller of the page just opened, or null when starting or opening failed.
    // Callers check for null with ASSERT, since an ASSERT inside a helper ends only that helper
    // and not the test.
    SettingsScreen* open() {
        if (!app)
            startReady();
        if (HasFatalFailure())
            return nullptr;
        app->shell()->openSettings();
        // Indexes count from zero, so depth() - 1 is the top of the stack: with one page below the
        // settings, depth is 2 and the index 1. A controller of another type casts to null.
        auto* settings =
            qobject_cast<SettingsScreen*>(app->navigator()->controllerAt(app->navigator()->depth() - 1));
        EXPECT_NE(settings, nullptr);
        if (!settings)
            return nullptr;
        // The controller exists before its page is shown and its models are known, so all three
        // conditions are awaited; a test that reads a model row then finds its final state.
        EXPECT_TRUE(QTest::qWaitFor([&] {
            QQuickItem* page = item(u"settingsScreen"_qs);
            return page && page->isVisible() && settings->modelsKnown();
        }));
        EXPECT_TRUE(waitForFrame());
        return settings;
    }

    void close(SettingsScreen* settings) {
        // The guard turns null when the controller is destroyed, so `settings` must not be used
        // after this call. Waiting for the page item to go as well keeps a later open() from
        // finding the old page by its name.
        QPointer<SettingsScreen> guard(settings);
        app->navigator()->close(settings);
        EXPECT_TRUE(QTest::qWaitFor([&] { return guard.isNull() && !item(u"settingsScreen"_qs); }));
    }

    // The result is null when the item is missing, which is also reported, or when Qt has no
    // accessible interface for it.
    QAccessibleInterface* accessible(const QString& name) const {
        QQuickItem* found = item(name);
        EXPECT_NE(found, nullptr) << qPrintable(name);
        return found ? QAccessible::queryAccessibleInterface(found) : nullptr;
    }
};

// Choices are radio buttons named by their labels that report whether they are checked; following
// the device stores "system", and the page opened again marks it.
TEST_F(SettingsUiTest, FollowDeviceStoresSystemAndIsMarkedWhenOpenedAgain) {
    // Starting from Japanese makes the later step to "system" a real change, and storing it before
    // open() lets the application start with it.
    storeSettings({{u"language"_qs, u"ja"_qs}});
    SettingsScreen* settings = open();
    ASSERT_NE(settings, nullptr);
    QAccessibleInterface* japanese = accessible(u"choice_language_ja"_qs);
    QAccessibleInterface* device = accessible(u"choice_language_system"_qs);
    ASSERT_TRUE(japanese && device);
    EXPECT_EQ(japanese->role(), QAccessible::RadioButton);
    EXPECT_EQ(japanese->text(QAccessible::Name), u"日本語"_qs);
    EXPECT_TRUE(japanese->state().checked);
    EXPECT_FALSE(device->state().checked);

    // This emits the button's signal directly, with no pointer event, so the choice need not be
    // scrolled into view.
    QMetaObject::invokeMethod(item(u"choice_language_system"_qs), "clicked");
    EXPECT_TRUE(QTest::qWaitFor([&] { return app->store().setting(u"language"_qs) == u"system"_qs; }));
    // The store holds the word "system", while the application reports the same choice as no
    // language at all.
    EXPECT_FALSE(app->language().has_value());
    EXPECT_TRUE(accessible(u"choice_language_system"_qs)->state().checked);
    EXPECT_FALSE(accessible(u"choice_language_ja"_qs)->state().checked);
    close(settings);

    // The first controller is gone by now, so the mark can only come from what was stored.
    settings = open();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->chosen().value(u"language"_qs), u"system"_qs);
    EXPECT_TRUE(accessible(u"choice_language_system"_qs)->state().checked);
}

// Without a translation service only English counts as downloaded, and only its row offers no
// download.
TEST_F(SettingsUiTest, EnglishIsAlwaysDownloaded) {
    SettingsScreen* settings = open();
    ASSERT_NE(settings, nullptr);
    // Walks the row's visual children depth first and returns the status text with whether the
    // download button is visible. A button that exists but is hidden counts as false, as does a
    // missing one.
    const auto status = [this](const char* code) {
        QQuickItem* row = item(u"model_"_qs + QLatin1String(code));
        EXPECT_NE(row, nullptr) << code;
        QList<QQuickItem*> pending{row};
        QString text;
        bool button = false;
        while (!pending.isEmpty()) {
            QQuickItem* next = pending.takeLast();
            if (next->objectName() == u"modelStatus")
                text = next->property("text").toString();
            if (next->objectName() == u"downloadButton")
                button = next->isVisible();
            pending += next->childItems();
        }
        return std::pair(text, button);
    };
    EXPECT_EQ(status("en"), std::pair(u"Downloaded"_qs, false));
    EXPECT_EQ(status("fr"), std::pair(u"Not downloaded"_qs, true));
}

// Space and Enter choose a focused choice and toggle the switch; the root applies each at once.
TEST_F(SettingsUiTest, ChoicesWorkFromTheKeyboard) {
    SettingsScreen* settings = open();
    ASSERT_NE(settings, nullptr);
    // The key is sent to the window, which passes it to the item with active focus, so the focus
    // is awaited first. The ASSERTs leave only this lambda.
    const auto press = [this](const QString& name, Qt::Key key) {
        QQuickItem* target = item(name);
        ASSERT_NE(target, nullptr) << qPrintable(name);
        target->forceActiveFocus(Qt::TabFocusReason);
        ASSERT_TRUE(QTest::qWaitFor([&] { return target->hasActiveFocus(); })) << qPrintable(name);
        QTest::keyClick(window.get(), key);
    };
    press(u"choice_appearance_dark"_qs, Qt::Key_Space);
    EXPECT_TRUE(QTest::qWaitFor([&] { return app->themeMode() == ThemeMode::dark; }));
    // The mode is dark from the step before, so reaching light proves that Enter worked.
    press(u"choice_appearance_light"_qs, Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return app->themeMode() == ThemeMode::light; }));
    EXPECT_TRUE(accessible(u"choice_appearance_light"_qs)->state().checked);
    EXPECT_FALSE(accessible(u"choice_appearance_dark"_qs)->state().checked);
    // One press toggles, so the wait for "off" also needs personalization to have been on at the
    // start.
    press(u"personalizedSwitch"_qs, Qt::Key_Space);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !app->personalized(); }));
    EXPECT_FALSE(settings->personalized());
}

// A model row's download button asks first; the dialog's own confirm button downloads it.
TEST_F(SettingsUiTest, DownloadingAModelIsConfirmedInItsDialog) {
    auto engine = std::make_shared<MemoryTranslationEngine>();
    // The pair is source and target language: the "fr" row stands for translating from English
    // into French, which the engine logs below as "prepare en>fr".
    engine->downloadable.insert({u"en"_qs, u"fr"_qs});
    translationEngine = engine;
    SettingsScreen* settings = open();
    ASSERT_NE(settings, nullptr);
    QQuickItem* button = nullptr;
    QList<QQuickItem*> pending{item(u"model_fr"_qs)};
    // The search stops at the first download button. A missing row puts a null into the list,
    // which is skipped, so the loop ends and the ASSERT below reports it.
    while (!pending.isEmpty() && !button) {
        QQuickItem* next = pending.takeLast();
        if (next && next->objectName() == u"downloadButton")
            button = next;
        else if (next)
            pending += next->childItems();
    }
    ASSERT_NE(button, nullptr);
    QMetaObject::invokeMethod(button, "clicked");
    ASSERT_EQ(settings->dialog(), u"download"_qs);
    // A Qt Quick popup is a QObject but not an item, so it is looked up in the page's object tree
    // instead of with item().
    QObject* dialog = item(u"settingsScreen"_qs)->findChild<QObject*>(u"downloadDialog"_qs);
    ASSERT_NE(dialog, nullptr);
    // `opened` turns true only once the popup's enter transition is over, later than the
    // controller's own dialog() value.
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->property("opened").toBool(); }));
    QObject* confirm = dialog->findChild<QObject*>(u"downloadConfirm"_qs);
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->property("text").toString(), app->texts()->text(u"downloadModel"_qs));
    QMetaObject::invokeMethod(confirm, "clicked");
    EXPECT_TRUE(QTest::qWaitFor([&] { return settings->modelAvailable(u"fr"_qs); }));
    // The log shows that the engine itself was asked, not just that the controller reports the
    // model as available.
    EXPECT_TRUE(engine->log.contains(u"prepare en>fr"_qs)) << qPrintable(engine->log.join(u", "));
}

// One event and one saved story are followed through both outcomes: Escape leaves the event count
// at 1, confirming brings it to 0, and the saved story remains in the end.
TEST_F(SettingsUiTest, ClearingRemovesTheRecommendationDataOnlyWhenConfirmed) {
    // The store is needed before the page opens, so the application starts here; open() then finds
    // `app` set and does not start it again.
    startReady();
    ASSERT_FALSE(HasFatalFailure());
    LocalNewsStore& store = app->store();
    const NewsArticle story = NewsArticle::fromJson(
        R"({"article_id":"s1","title":"Harbour","category":"world","source_name":"Publisher",
            "original_url":"https://publisher.example/s1","published_at":"2026-12-15T08:00:00Z"})");
    store.updateStory(story, {.saved = true});
    store.recordRecommendationEvent(story, u"click"_qs, 1.0);
    SettingsScreen* settings = open();
    ASSERT_NE(settings, nullptr);

    QMetaObject::invokeMethod(item(u"clearRecommendations"_qs), "clicked");
    ASSERT_EQ(settings->dialog(), u"clear"_qs);
    QObject* dialog = item(u"settingsScreen"_qs)->findChild<QObject*>(u"clearDialog"_qs);
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->property("opened").toBool(); }));
    QTest::keyClick(window.get(), Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return settings->dialog().isEmpty(); }));
    // Runs the events still pending, so that a clearing queued by the closing dialog would show in
    // the count below.
    QTest::qWait(0);
    EXPECT_EQ(store.recommendationEvents().size(), 1);

    // The confirm button speaks the language chosen while the question is open, and clears.
    settings->requestClear();
    // The same dialog object is opened a second time, so its transition has to be awaited again.
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->property("opened").toBool(); }));
    app->setLanguage(u"ja"_qs);
    QObject* confirm = dialog->findChild<QObject*>(u"clearConfirm"_qs);
    ASSERT_NE(confirm, nullptr);
    // A separate table gives the expected Japanese text without relying on the application's own
    // switch of language.
    AppLocalizations japanese;
    japanese.load(u"ja"_qs);
    EXPECT_EQ(confirm->property("text").toString(), japanese.text(u"clearRecommendationData"_qs));
    QMetaObject::invokeMethod(confirm, "clicked");
    EXPECT_TRUE(QTest::qWaitFor([&] { return store.recommendationEvents().isEmpty(); }));
    EXPECT_EQ(store.savedArticles().size(), 1);
}

} // namespace
} // namespace halcyra
