// The personal center in the real window: signing in to the demo account by typing into the page,
// with a code computed from the account's secret, back to the main window once signed in.

#include "main/news_navigator.h"
#include "main/root_fixture.h"
#include "news_account/account_test_server.h"
#include "news_account/in_memory_account_session_vault.h"
#include "news_account/news_account_client.h"
#include "news_web_core/mac_corvane_web_core.h"
#include "personal_center_screen/personal_center_screen.h"
#include "support/recording_url_launcher.h"
#include "tools/demo_account/demo_account.h"
#include "tools/demo_account/demo_account_routes.h"

#include <QAccessible>
#include <QPointer>
#include <QTest>

namespace halcyra {
namespace {

using testing::AccountTestServer;

class PersonalCenterUiTest : public RootFixture {
  protected:
    void SetUp() override {
        demo::installDemoAccountRoutes(server.http, *account);
        server.start();
        auto ownVault = std::make_unique<InMemoryAccountSessionVault>();
        vault = ownVault.get();
        client = std::make_unique<NewsAccountClient>(server.baseUrl(), std::move(ownVault));
    }

    void TearDown() override {
        RootFixture::TearDown();
        client.reset();
        EXPECT_TRUE(server.unexpected().empty());
    }

    PersonalCenterScreen* show() {
        startReady();
        if (HasFatalFailure())
            return nullptr;
        auto* center = new PersonalCenterScreen({.accountClient = *client,
                                                 .webCore = webCore,
                                                 .navigator = *app->navigator(),
                                                 .language = app->localeCode(),
                                                 .openSaved = {},
                                                 .openFollowedEvents = {},
                                                 .openSettings = {},
                                                 .accountChanged = [this] {
                                                     ++accountChanges;
                                                     app->accountChanged();
                                                 }});
        app->navigator()->push(u"PersonalCenterScreen"_qs, center);
        EXPECT_TRUE(QTest::qWaitFor([&] {
            QQuickItem* form = item(u"signInForm"_qs);
            return form && form->isVisible() && !center->busy();
        }));
        EXPECT_TRUE(waitForFrame());
        return center;
    }

    // Signs in to the demo account with its password; the page then shows the code form.
    void reachTheCodeForm(PersonalCenterScreen& center) {
        center.setUserName(u"demo"_qs);
        center.setPassword(account->password());
        center.signIn();
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return center.challengePending() && input("codeField")->isVisible(); }));
    }

    // The text input of one of the page's fields.
    QQuickItem* input(const char* field) const {
        QQuickItem* column = item(QString::fromLatin1(field));
        return column ? column->property("input").value<QQuickItem*>() : nullptr;
    }

    void type(const char* field, const QString& text) {
        QQuickItem* target = input(field);
        ASSERT_NE(target, nullptr) << field;
        target->forceActiveFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return target->hasActiveFocus(); }));
        typeText(text);
    }

    // Types `text` (printable ASCII) key by key into the item that has the focus.
    void typeText(const QString& text) {
        for (const QChar c : text)
            QTest::keyClick(window.get(), c.toLatin1());
    }

    AccountTestServer server;
    std::unique_ptr<demo::DemoAccount> account = demo::DemoAccount::createRandom(server.baseUrl());
    InMemoryAccountSessionVault* vault = nullptr;
    std::unique_ptr<NewsAccountClient> client;
    std::shared_ptr<testing::RecordingUrlLauncher> launcher =
        std::make_shared<testing::RecordingUrlLauncher>();
    MacCorvaneWebCore webCore{launcher};
    int accountChanges = 0;
};

TEST_F(PersonalCenterUiTest, SignsInThroughThePageAndReturnsToTheMainWindow) {
    QPointer<PersonalCenterScreen> center = show();
    ASSERT_NE(center, nullptr);

    // The fields are named by their labels; the password field shows no character of what is typed.
    QQuickItem* password = input("passwordField");
    ASSERT_NE(password, nullptr);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(input("userNameField"))->text(QAccessible::Name),
              u"Username"_qs);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(password)->text(QAccessible::Name), u"Password"_qs);

    type("userNameField", u"demo"_qs);
    type("passwordField", account->password());
    EXPECT_EQ(center->userName(), u"demo"_qs);
    EXPECT_FALSE(password->property("displayText").toString().contains(account->password()));
    QTest::keyClick(window.get(), Qt::Key_Return);

    // The second factor: the confirm button waits for six characters.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return center->challengePending() && input("codeField")->isVisible(); }));
    EXPECT_EQ(password->property("text").toString(), QString()) << "the password field is cleared";
    QQuickItem* confirm = item(u"confirmCodeButton"_qs);
    ASSERT_NE(confirm, nullptr);
    EXPECT_FALSE(confirm->isEnabled());
    const QString code = account->currentCode();
    type("codeField", code.left(5));
    EXPECT_FALSE(confirm->isEnabled());
    typeText(code.mid(5));
    EXPECT_TRUE(confirm->isEnabled());
    QTest::keyClick(window.get(), Qt::Key_Return);

    // Signed in: the root is told, shows its loading screen and closes the page.
    ASSERT_TRUE(QTest::qWaitFor([&] { return accountChanges == 1; }));
    EXPECT_TRUE(vault->token().has_value());
    EXPECT_TRUE(QTest::qWaitFor([&] { return app->navigator()->depth() == 0 && center.isNull(); }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return app->regionReady() && shell(); }));
}

// A wrong code: the error is read out as an alert, the code form stays.
TEST_F(PersonalCenterUiTest, WrongCodeIsAnnouncedAndTheCodeFormStays) {
    PersonalCenterScreen* center = show();
    ASSERT_NE(center, nullptr);
    ASSERT_NO_FATAL_FAILURE(reachTheCodeForm(*center));
    const int wrong = (account->currentCode().toInt() + 500000) % 1000000;
    type("codeField", QStringLiteral("%1").arg(wrong, 6, 10, QLatin1Char('0')));
    QTest::keyClick(window.get(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !center->errorText().isEmpty() && !center->busy(); }));
    QQuickItem* error = item(u"signInError"_qs);
    ASSERT_NE(error, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return error->isVisible(); }));
    QAccessibleInterface* alert = QAccessible::queryAccessibleInterface(error);
    EXPECT_EQ(alert->role(), QAccessible::AlertMessage);
    EXPECT_EQ(alert->text(QAccessible::Name),
              u"The code is incorrect. Use the current code shown in HALCYRA Token."_qs);
    EXPECT_TRUE(input("codeField")->isVisible());
    EXPECT_EQ(accountChanges, 0);
}

// The second factor's prompt is the longest line of the form; in Thai at the widest compact width it
// must stay inside the window, wrapping where the column ends.
TEST_F(PersonalCenterUiTest, TheCodeFormFitsTheWindowInThai) {
    windowSize = QSize(599, 800);
    storeSettings({{u"language"_qs, u"th"_qs}});
    PersonalCenterScreen* center = show();
    ASSERT_NE(center, nullptr);
    ASSERT_NO_FATAL_FAILURE(reachTheCodeForm(*center));
    ASSERT_TRUE(waitForFrame());
    QQuickItem* prompt = item(u"mfaRequired"_qs);
    ASSERT_NE(prompt, nullptr);
    EXPECT_TRUE(prompt->property("text").toString().startsWith(u"การยืนยัน"_qs));
    EXPECT_LE(prompt->property("contentWidth").toReal(), prompt->width());
    EXPECT_LE(prompt->mapToScene(QPointF(prompt->width(), 0)).x(), 599);

    window->resize(420, 800);
    ASSERT_TRUE(QTest::qWaitFor([&] { return prompt->property("lineCount").toInt() >= 2; }));
    EXPECT_LE(prompt->property("contentWidth").toReal(), prompt->width());
}

} // namespace
} // namespace halcyra
