// The settings page's controller: the lists it offers, what each choice hands to the root, the
// translation models' states and their download question, and the clear-data question.

#include "embedding/method_channel.h"
#include "local_store/local_news_store.h"
#include "main/news_navigator.h"
#include "reader_translation/mac_offline_translator.h"
#include "settings_screen/settings_rules.h"
#include "settings_screen/settings_screen.h"
#include "support/task_result.h"

#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <QSet>

#include <map>

namespace halcyra::testing {
namespace {

// Turns each list into one line of text, so that a changed order, value or label key shows up in a
// single comparison. A choice with a label key is written as value=key, one without as the bare
// value.
TEST(SettingsRules, ListsInOrderWithTheirValues) {
    QStringList shown;
    for (const SettingsSection& section : settingsSections()) {
        QStringList values;
        for (const SettingsChoice& choice : section.choices)
            values.append(choice.value + (choice.textKey.isEmpty() ? QString() : u"="_qs + choice.textKey));
        shown.append(section.name + u": "_qs + values.join(u' '));
    }
    // The language codes carry no label key, and the same eight follow the first entries of both
    // contentLanguage and language.
    const QString languages = u"zh-Hans zh-Hant en ko ja th fr de"_qs;
    EXPECT_EQ(shown, (QStringList{
                         u"contentRegion: global=regionGlobal china=regionChina japan=regionJapan "
                         u"korea=regionKorea us=regionUs europe=regionEurope "
                         u"southeast_asia=regionSoutheastAsia"_qs,
                         u"contentLanguage: all=allLanguages follow_ui=followAppLanguage "_qs + languages,
                         u"language: system=followDevice "_qs + languages,
                         u"appearance: system=systemTheme light=light dark=dark"_qs,
                     }));
}

// "en" is never asked; a question that fails is "not available" and the others still count.
TEST(SettingsRules, ModelAvailability) {
    QStringList asked;
    // Records each code before answering, so the list shows the order of the questions and also
    // holds the one that fails. "ko" throws in the middle, which shows that the codes after it are
    // still asked.
    const auto result = runTask(modelAvailability([&asked](QString code) -> QCoro::Task<bool> {
        asked.append(code);
        if (code == u"ko")
            throw std::runtime_error("cannot tell");
        co_return code == u"ja" || code == u"zh-Hant";
    }));
    ASSERT_TRUE(result.succeeded()) << qPrintable(result.errorText());
    EXPECT_EQ(asked,
              (QStringList{u"zh-Hans"_qs, u"zh-Hant"_qs, u"ko"_qs, u"ja"_qs, u"th"_qs, u"fr"_qs, u"de"_qs}));
    // Eight entries from seven questions: "en" is put in as available without being asked, and
    // "ko" is false because its question failed.
    const QHash<QString, bool> expected{{u"zh-Hans"_qs, false}, {u"zh-Hant"_qs, true}, {u"en"_qs, true},
                                        {u"ko"_qs, false},      {u"ja"_qs, true},      {u"th"_qs, false},
                                        {u"fr"_qs, false},      {u"de"_qs, false}};
    EXPECT_EQ(*result.value, expected);
}

// The host's end of the translation channel: pairs from English by target, and the answer to
// "prepare" (installing the pair when it succeeds).
class ModelHost {
  public:
    ModelHost() {
        // The channel object is only a temporary used to register the handler, which goes on
        // answering through the messenger. The handler holds `this`, so the host has to stay where
        // it is.
        MethodChannel(messenger, QString::fromLatin1(MacOfflineTranslator::channelName))
            .setMethodCallHandler([this](const MethodCall& call, const MethodResult& result) {
                const auto& arguments = std::get<EncodableMap>(call.argument);
                const QString target = std::get<QString>(arguments.at(u"target"_qs));
                // Written down before the answer, as method and target, for example "hasPair ja",
                // so that failed calls are listed too.
                calls.append(call.method + u' ' + target);
                if (call.method == u"hasPair") {
                    if (failing.contains(target))
                        result.error(u"translation_unavailable"_qs, u"Cannot tell"_qs);
                    else
                        result.success(installed.contains(target));
                } else if (call.method == u"prepare") {
                    if (prepareFailure.isEmpty()) {
                        // From here on hasPair answers true for this target, which is how a
                        // refresh after a download finds the new model.
                        installed.insert(target);
                        result.success({});
                    } else {
                        result.error(u"translation_failed"_qs, prepareFailure);
                    }
                } else {
                    result.notImplemented();
                }
            });
    }

    BinaryMessenger messenger;
    QSet<QString> installed;
    QSet<QString> failing;
    QString prepareFailure;
    QStringList calls;
};

class SettingsScreenTest : public ::testing::Test {
  protected:
    void SetUp() override { store.open(); }

    std::unique_ptr<SettingsScreen> open(std::optional<QString> language = std::nullopt) {
        // The start values, dark, personalized, "all" and "global", differ from what the tests
        // choose later, so a change can be told from the initial state.
        auto screen = std::make_unique<SettingsScreen>(SettingsScreen::Inputs{
            .translator = translator,
            .navigator = navigator,
            .language = std::move(language),
            .themeMode = ThemeMode::dark,
            .personalized = true,
            .contentLanguage = u"all"_qs,
            .contentRegion = u"global"_qs,
            .setLanguage = [this](const std::optional<QString>& code) { languages.append(code); },
            .setTheme = [this](ThemeMode mode) { themes.append(mode); },
            .setPersonalized = [this](bool on) { personalized.append(on); },
            .setContentLanguage = [this](QString value) -> QCoro::Task<> {
                contentLanguages.append(value);
                co_return;
            },
            .setContentRegion = [this](QString value) -> QCoro::Task<> {
                regions.append(value);
                // Fails after the value has been written down. The test of the choices can thus
                // check both that the setter was called and that the page keeps the choice
                // although the write failed.
                throw std::runtime_error("the write failed");
                // Never reached, but the keyword is what makes this lambda a coroutine. Without it
                // the body would be an ordinary function that throws straight into the caller
                // instead of returning a task that fails.
                co_return;
            },
            .clearRecommendations = [this] { ++clears; }});
        // The page asks about the models by itself when it is created. Waiting here means that a
        // test starts with known states, and that those first questions are not mixed with the
        // calls it looks at later.
        EXPECT_TRUE(QTest::qWaitFor([&] { return screen->modelsKnown(); }));
        return screen;
    }

    // Writes each row as code=yes or code=no in the page's own order, so the order is compared
    // along with the states.
    QStringList statuses(const SettingsScreen& screen) const {
        QStringList shown;
        for (const QVariant& row : screen.models())
            shown.append(row.toMap().value(u"code"_qs).toString() + u'=' +
                         (row.toMap().value(u"available"_qs).toBool() ? u"yes"_qs : u"no"_qs));
        return shown;
    }

    // The order of these members matters: the store opens in the folder, and the translator uses
    // the store and the host's messenger. They are built from top to bottom and destroyed in
    // reverse. The page itself is held by the test body and so is gone before any of them.
    QTemporaryDir dir;
    LocalNewsStore store{dir.path()};
    ModelHost host;
    MacOfflineTranslator translator{store, host.messenger};
    NewsNavigator navigator;
    QList<std::optional<QString>> languages;
    QList<ThemeMode> themes;
    QList<bool> personalized;
    QStringList contentLanguages;
    QStringList regions;
    int clears = 0;
};

TEST_F(SettingsScreenTest, ModelRowsShowEachLanguagesOwnStateEvenWhenOneCannotBeAsked) {
    // Set before open(), because the page asks for the states while it is being opened.
    host.installed = {u"ja"_qs, u"fr"_qs};
    host.failing = {u"ko"_qs};
    const auto screen = open();
    // "ko" cannot be asked and shows as not available, while "ja" and "fr", which come after it,
    // still show their own state.
    EXPECT_EQ(statuses(*screen), (QStringList{u"zh-Hans=no"_qs, u"zh-Hant=no"_qs, u"en=yes"_qs, u"ko=no"_qs,
                                              u"ja=yes"_qs, u"th=no"_qs, u"fr=yes"_qs, u"de=no"_qs}));
    EXPECT_FALSE(host.calls.contains(u"hasPair en"_qs));
}

TEST_F(SettingsScreenTest, DownloadAsksFirstThenRefreshes) {
    const auto screen = open();
    host.calls.clear();

    // No: nothing is prepared, the states are asked again.
    screen->requestDownload(u"th"_qs);
    ASSERT_EQ(screen->dialog(), u"download"_qs);
    EXPECT_EQ(screen->dialogLanguage(), u"th"_qs);
    screen->answerDialog(u"no"_qs);
    EXPECT_EQ(screen->dialog(), QString());
    // Seven questions for eight languages, since "en" is not asked.
    EXPECT_TRUE(QTest::qWaitFor([&] { return host.calls.size() == 7; }));
    EXPECT_FALSE(host.calls.contains(u"prepare th"_qs));

    // Yes: English → Thai is prepared, and the row shows it.
    host.calls.clear();
    screen->requestDownload(u"th"_qs);
    screen->answerDialog(u"yes"_qs);
    // The page learns of the model only by asking again after "prepare", so this waits for the
    // download and the refresh behind it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return screen->modelAvailable(u"th"_qs); }));
    // Only the first call is compared: the questions of the refresh follow it in the same list.
    EXPECT_EQ(host.calls.first(), u"prepare th"_qs);

    // "en" is never downloaded: no question.
    screen->requestDownload(u"en"_qs);
    EXPECT_EQ(screen->dialog(), QString());
}

// A failed download says what the translation service said (which languages to add) and leaves
// the rows as they were.
TEST_F(SettingsScreenTest, FailedDownloadShowsTheFailuresOwnText) {
    const auto screen = open();
    // Set after opening, as it matters only to "prepare"; the states have been asked by then.
    host.prepareFailure =
        u"The translation server does not translate English to Deutsch. Add both languages."_qs;
    host.calls.clear();
    screen->requestDownload(u"de"_qs);
    screen->answerDialog(u"yes"_qs);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !navigator.lastMessage().isEmpty(); }));
    EXPECT_EQ(navigator.lastMessage(), host.prepareFailure);
    // Lets waiting events run, so that a refresh started after the failure would have a chance to
    // show up in the calls.
    QTest::qWait(0);
    EXPECT_EQ(host.calls, QStringList{u"prepare de"_qs}) << "no refresh after a failure";
    EXPECT_FALSE(screen->modelAvailable(u"de"_qs));
}

TEST_F(SettingsScreenTest, ChoicesGoToTheRootsSetters) {
    // Opened with a language set, so that choosing "system" below is a real change.
    const auto screen = open(u"ja"_qs);
    EXPECT_EQ(screen->chosen().value(u"language"_qs), u"ja"_qs);
    EXPECT_EQ(screen->chosen().value(u"appearance"_qs), u"dark"_qs);

    // "system" is a value of the list only. The root receives it as no language at all, the
    // nullopt in the comparison below.
    screen->choose(u"language"_qs, u"system"_qs);
    screen->choose(u"language"_qs, u"ko"_qs);
    screen->choose(u"appearance"_qs, u"light"_qs);
    screen->choose(u"contentLanguage"_qs, u"follow_ui"_qs);
    screen->choose(u"contentRegion"_qs, u"southeast_asia"_qs);
    screen->setPersonalized(false);
    // Values outside a list are ignored.
    screen->choose(u"contentRegion"_qs, u"mars"_qs);
    // A valid language code in itself, but not one the page offers. Neither it nor "mars" may
    // reach a setter or replace the choice shown.
    screen->choose(u"language"_qs, u"es"_qs);

    EXPECT_EQ(languages, (QList<std::optional<QString>>{std::nullopt, u"ko"_qs}));
    EXPECT_EQ(themes, QList<ThemeMode>{ThemeMode::light});
    EXPECT_EQ(contentLanguages, QStringList{u"follow_ui"_qs});
    EXPECT_EQ(regions, QStringList{u"southeast_asia"_qs});
    EXPECT_EQ(personalized, QList<bool>{false});
    // The page shows the user's last choice, even where the root's write failed.
    EXPECT_EQ(screen->chosen().value(u"contentRegion"_qs), u"southeast_asia"_qs);
    EXPECT_EQ(screen->chosen().value(u"language"_qs), u"ko"_qs);
    EXPECT_FALSE(screen->personalized());
}

TEST_F(SettingsScreenTest, OnlyAConfirmedQuestionClears) {
    const auto screen = open();
    // The empty answer stands beside "no" to show that anything short of "yes" leaves the data
    // alone.
    for (const QString& answer : {u"no"_qs, u""_qs}) {
        screen->requestClear();
        ASSERT_EQ(screen->dialog(), u"clear"_qs);
        screen->answerDialog(answer);
        // Gives a clear that was merely put off a chance to run, so that the count of 0 below
        // means something.
        QTest::qWait(0);
    }
    EXPECT_EQ(clears, 0);
    // A new question is needed, because each answer closes the one before.
    screen->requestClear();
    screen->answerDialog(u"yes"_qs);
    EXPECT_TRUE(QTest::qWaitFor([&] { return clears == 1; }));
}

} // namespace
} // namespace halcyra::testing
