// The personal center's controller against the demo account service on a loopback server: what
// each button sends (or does not), the texts of its failures, and what reaches the root and the
// in-app browser.

#include "l10n/app_localizations.h"
#include "l10n/copy_table.h"
#include "main/news_navigator.h"
#include "news_account/account_client_fixture.h"
#include "news_web_core/mac_corvane_web_core.h"
#include "personal_center_screen/personal_center_screen.h"
#include "support/first_answer.h"
#include "support/recording_url_launcher.h"

#include <QTest>
#include <QUrlQuery>

#include <memory>

namespace halcyra::testing {
namespace {

class PersonalCenterTest : public AccountClientFixture {
  protected:
    std::shared_ptr<RecordingUrlLauncher> launcher = std::make_shared<RecordingUrlLauncher>();
    MacCorvaneWebCore webCore{launcher};
    NewsNavigator navigator;
    int accountChanges = 0;
    int savedOpened = 0;

    // A screen as the shell opens it, once its restore has finished.
    std::unique_ptr<PersonalCenterScreen> open(const QString& language = u"en"_qs) {
        auto screen = std::make_unique<PersonalCenterScreen>(
            PersonalCenterScreen::Inputs{.accountClient = *client,
                                         .webCore = webCore,
                                         .navigator = navigator,
                                         .language = language,
                                         .openSaved = [this] { ++savedOpened; },
                                         .openFollowedEvents = {},
                                         .openSettings = {},
                                         .accountChanged = [this] { ++accountChanges; }});
        EXPECT_TRUE(QTest::qWaitFor([&] { return !screen->busy(); }));
        return screen;
    }

    size_t requestsTo(const char* path) const { return server.requestsTo(path).size(); }

    // A code the demo refuses: far from the current one and its neighbours.
    QString wrongCode() const {
        return QStringLiteral("%1").arg((demo->currentCode().toInt() + 500000) % 1000000, 6, 10,
                                        QLatin1Char('0'));
    }

    // The address the in-app browser was asked to open last.
    QString lastOpened() const {
        if (launcher->launched.isEmpty())
            return {};
        return QUrlQuery(launcher->launched.last()).queryItemValue(u"url"_qs, QUrl::FullyDecoded);
    }
};

TEST_F(PersonalCenterTest, BlankNameOrEmptyPasswordSendsNothing) {
    startDemo();
    const auto screen = open();
    EXPECT_FALSE(screen->signedIn());
    const std::pair<QString, QString> forms[] = {
        {u""_qs, u"pw"_qs}, {u"   "_qs, u"pw"_qs}, {u"demo"_qs, u""_qs}};
    for (const auto& [user, password] : forms) {
        screen->setUserName(user);
        screen->setPassword(password);
        await(screen->signInTask());
        EXPECT_FALSE(screen->busy());
        EXPECT_EQ(screen->errorText(), QString());
    }
    EXPECT_EQ(requestsTo("/api/account/login"), 0u);
}

// The whole sign-in: the challenge, a code with a letter (not sent), a wrong code (the challenge
// stays), then the right code.
TEST_F(PersonalCenterTest, SecondFactorKeepsTheChallengeUntilTheRightCode) {
    startDemo();
    const auto screen = open();
    screen->setUserName(u"  demo "_qs);
    screen->setPassword(demo->password());
    await(screen->signInTask());
    ASSERT_TRUE(screen->challengePending());
    EXPECT_EQ(screen->password(), QString()) << "the password is not kept once it has been answered";
    EXPECT_EQ(accountChanges, 0);

    screen->setCode(u"12a456"_qs);
    EXPECT_TRUE(screen->codeConfirmEnabled());
    await(screen->confirmCodeTask());
    EXPECT_EQ(requestsTo("/api/account/login/mfa"), 0u);

    screen->setCode(wrongCode());
    await(screen->confirmCodeTask());
    EXPECT_EQ(requestsTo("/api/account/login/mfa"), 1u);
    EXPECT_TRUE(screen->challengePending());
    EXPECT_FALSE(screen->busy());
    EXPECT_EQ(screen->errorText(), copyText(u"en"_qs, u"codeError"_qs));
    EXPECT_EQ(accountChanges, 0);

    screen->setCode(demo->currentCode());
    await(screen->confirmCodeTask());
    EXPECT_TRUE(screen->signedIn());
    EXPECT_FALSE(screen->challengePending());
    EXPECT_EQ(screen->code(), QString());
    EXPECT_EQ(screen->errorText(), QString());
    EXPECT_EQ(screen->username(), u"demo"_qs);
    EXPECT_EQ(screen->maskedEmail(), u"d***@example.com"_qs);
    EXPECT_EQ(screen->avatarInitial(), u"D"_qs);
    EXPECT_EQ(accountChanges, 1);
    EXPECT_EQ(vault->writes(), 1);
}

TEST_F(PersonalCenterTest, BackFromTheCodeFormForgetsTheChallenge) {
    startDemo();
    const auto screen = open();
    screen->setUserName(u"demo"_qs);
    screen->setPassword(demo->password());
    await(screen->signInTask());
    ASSERT_TRUE(screen->challengePending());
    screen->setCode(wrongCode());
    await(screen->confirmCodeTask());
    screen->backToPassword();
    EXPECT_FALSE(screen->challengePending());
    EXPECT_EQ(screen->code(), QString());
    EXPECT_EQ(screen->errorText(), QString());
}

// A refused password keeps the field for another try; no secret appears in the message. A keychain
// that cannot keep the session, a server that cannot be reached and no account server at all are
// each said as they are: the password was not found wrong.
TEST_F(PersonalCenterTest, FailedSignInSaysWhatFailed) {
    startDemo();
    {
        const auto screen = open(u"ko"_qs);
        screen->setUserName(u"demo"_qs);
        screen->setPassword(u"not-the-password"_qs);
        await(screen->signInTask());
        EXPECT_FALSE(screen->busy());
        EXPECT_EQ(screen->errorText(), copyText(u"ko"_qs, u"loginError"_qs));
        EXPECT_EQ(screen->password(), u"not-the-password"_qs);
        EXPECT_FALSE(screen->challengePending());
    }
    {
        // The right code, but the keychain cannot keep the session.
        const auto screen = open(u"de"_qs);
        screen->setUserName(u"demo"_qs);
        screen->setPassword(demo->password());
        await(screen->signInTask());
        ASSERT_TRUE(screen->challengePending());
        vault->setUnavailable(true);
        screen->setCode(demo->currentCode());
        await(screen->confirmCodeTask());
        EXPECT_FALSE(screen->signedIn());
        EXPECT_EQ(screen->errorText(), copyText(u"de"_qs, u"sessionNotKept"_qs));
        vault->setUnavailable(false);
    }
    {
        server.http.stop();
        const auto screen = open(u"th"_qs);
        screen->setUserName(u"demo"_qs);
        screen->setPassword(demo->password());
        await(screen->signInTask());
        EXPECT_EQ(screen->errorText(), copyText(u"th"_qs, u"accountUnreachable"_qs));
        EXPECT_EQ(screen->password(), demo->password());
    }
    client = makeClient(QString());
    const auto screen = open();
    screen->setUserName(u"demo"_qs);
    screen->setPassword(demo->password());
    await(screen->signInTask());
    EXPECT_EQ(screen->errorText(), copyText(u"en"_qs, u"accountUnavailable"_qs));
    EXPECT_FALSE(screen->errorText().contains(demo->password()));
}

TEST_F(PersonalCenterTest, SignOutWithTheServerDownStillClearsAndReportsTheChange) {
    startDemo();
    signInToDemo();
    {
        const auto screen = open();
        ASSERT_TRUE(screen->signedIn()) << "the stored session is restored";
        server.http.stop();
        await(screen->signOutTask());
        EXPECT_FALSE(screen->signedIn());
        EXPECT_FALSE(screen->busy());
        EXPECT_EQ(accountChanges, 1);
        EXPECT_FALSE(vault->token().has_value());
    }
    const auto again = open();
    EXPECT_FALSE(again->signedIn());
}

// A sign-out the keychain cannot carry out says so and leaves the page signed in: the signed-out form
// would be undone at the next start. The server's session ends all the same.
TEST_F(PersonalCenterTest, SignOutTheKeychainCannotRemoveSaysSoAndStaysSignedIn) {
    startDemo();
    signInToDemo();
    const auto screen = open();
    ASSERT_TRUE(screen->signedIn());
    vault->setRemovalRefused(true);
    await(screen->signOutTask());
    EXPECT_TRUE(screen->signedIn());
    EXPECT_FALSE(screen->busy());
    EXPECT_EQ(screen->errorText(), copyText(u"en"_qs, u"sessionNotRemoved"_qs));
    EXPECT_EQ(accountChanges, 0);
    EXPECT_EQ(requestsTo("/api/account/logout"), 1u);
}

// A stored session that cannot be checked now shows the signed-out form, without an error, and stays.
TEST_F(PersonalCenterTest, RestoreThatFailsShowsTheFormAndKeepsTheSession) {
    client = makeClient(closedServerUrl());
    keepSession(QString(48, u't'));
    const auto screen = open();
    EXPECT_FALSE(screen->signedIn());
    EXPECT_EQ(screen->errorText(), QString());
    EXPECT_TRUE(vault->token().has_value());
}

TEST_F(PersonalCenterTest, AccountManagementOpensTheSignInLinkOrSaysTheBrowserIsUnavailable) {
    startDemo();
    signInToDemo();
    const auto screen = open(u"ja"_qs);
    ASSERT_TRUE(screen->signedIn());
    await(screen->manageAccountTask());
    EXPECT_EQ(navigator.lastMessage(), QString());
    // The single-use link travels in no program's arguments: the browser is handed a loopback
    // address that sends it on to the link.
    const QString launch = launcher->launched.last().toString();
    EXPECT_FALSE(launch.contains(u"ticket"_qs)) << qPrintable(launch);
    const FirstAnswer answer = firstAnswer(QUrl(lastOpened()));
    EXPECT_EQ(answer.status, 303);
    EXPECT_TRUE(answer.location.startsWith((server.baseUrl() + u"/api/account/web-sso/exchange?ticket="_qs).toUtf8()))
        << answer.location.constData();

    launcher->registered = RecordingUrlLauncher::Answer::no;
    await(screen->manageAccountTask());
    EXPECT_EQ(navigator.lastMessage(), copyText(u"ja"_qs, u"webUnavailable"_qs));

    // Without a stored session the server is not asked.
    navigator.showMessage({});
    vault->setToken(std::nullopt);
    launcher->registered = RecordingUrlLauncher::Answer::yes;
    const size_t tickets = requestsTo("/api/account/browser/web-sso/ticket");
    await(screen->manageAccountTask());
    EXPECT_EQ(requestsTo("/api/account/browser/web-sso/ticket"), tickets);
    EXPECT_EQ(navigator.lastMessage(), copyText(u"ja"_qs, u"webUnavailable"_qs));
}

TEST_F(PersonalCenterTest, RecoveryPagesOpenInTheSiteLanguage) {
    startDemo();
    const auto traditional = open(u"zh-Hant"_qs);
    await(traditional->openPageTask(AccountPage::forgotPassword));
    EXPECT_EQ(lastOpened(), server.baseUrl() + u"/zh/support/account/?view=forgot-password"_qs);
    const auto korean = open(u"ko"_qs);
    await(korean->openPageTask(AccountPage::registration));
    EXPECT_EQ(lastOpened(), server.baseUrl() + u"/en/register/"_qs);

    // A page that cannot be opened is not reported.
    launcher->launches = RecordingUrlLauncher::Answer::no;
    await(korean->openPageTask(AccountPage::emergency));
    EXPECT_EQ(navigator.lastMessage(), QString());
}

TEST_F(PersonalCenterTest, EntriesFollowTheSignInAndRunTheirShortcuts) {
    startDemo();
    AppLocalizations texts;
    texts.load(u"en"_qs);
    const auto screen = open();
    const auto actions = [&] {
        QStringList shown;
        for (const QVariant& entry : screen->entries())
            shown.append(entry.toMap().value(u"action"_qs).toString());
        return shown;
    };
    EXPECT_EQ(actions(), (QStringList{u"saved"_qs, u"events"_qs, u"settings"_qs, u"settings"_qs, u""_qs}));
    EXPECT_EQ(screen->entries().at(0).toMap().value(u"title"_qs).toString(), u"Saved"_qs);
    EXPECT_EQ(screen->entries().at(1).toMap().value(u"title"_qs).toString(), u"Followed events"_qs);
    screen->activate(u"saved"_qs);
    EXPECT_EQ(savedOpened, 1);
    signInToDemo();
    const auto signedIn = open();
    ASSERT_TRUE(signedIn->signedIn());
    EXPECT_EQ(signedIn->entries().size(), 7);
}

} // namespace
} // namespace halcyra::testing
