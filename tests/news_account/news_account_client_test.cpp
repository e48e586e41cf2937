// The client against hand-written servers: every failure code, when the token is stored and removed,
// the management link's address check, time limits and transport failures.

#include "account_client_fixture.h"

#include "main/app_limits.h"
#include "news_account/account_session_vault.h"

#include <QTest>

namespace halcyra::testing {
namespace {

using Answer = AccountTestServer::Answer;

const std::string loginPath = "/api/account/login";
const std::string mfaPath = "/api/account/login/mfa";
const std::string profilePath = "/api/account/player-center/profile";
const std::string logoutPath = "/api/account/logout";
const std::string ticketPath = "/api/account/browser/web-sso/ticket";

// The shortest session token the client accepts; the table of failures below shows 47 characters
// being refused.
const QString token48 = QString(48, QLatin1Char('t'));
// Carries the full address, as the server sends it. The client hands out a***@mail.example, so the
// masking is its own work.
const std::string annProfile = R"({"ok":true,"username":"ann","email":"ann@mail.example"})";

std::string json(const nlohmann::ordered_json& value) {
    return value.dump();
}

class AccountClientTest : public AccountClientFixture {
  protected:
    // Every endpoint answers with what the test sets.
    void startCanned() {
        // The routes must be added before start(), which appends catch-all routes: httplib takes
        // the first route that matches. A path whose answer was never set replies 200 with an
        // empty body.
        for (const std::string& path : {loginPath, mfaPath, logoutPath, ticketPath})
            server.serveCanned("POST", path);
        server.serveCanned("GET", profilePath);
        start();
    }

    // Tries a sign-in against the given login answer and returns the failure's code. A sign-in
    // that succeeds gives no value, and failureOf() has then already failed the test.
    std::optional<QString> signInFailure(const Answer& login) {
        server.setAnswer(loginPath, login);
        const auto failure =
            failureOf<NewsAccountException>(client->beginSignIn(QStringLiteral("ann"), QStringLiteral("pw")));
        return failure ? std::optional(failure->code()) : std::nullopt;
    }
};

TEST_F(AccountClientTest, FailedAndUnreadableResponsesBecomeCodes) {
    startCanned();
    // A valid profile stands ready, so a token accepted by mistake would lead to a successful
    // sign-in and be noticed.
    server.setAnswer(profilePath, {200, annProfile});
    struct Case {
        const char* name;
        Answer answer;
        const char* code;
    };
    // The length rows sit one below their limits: 19 characters where a challenge needs 20, and 47
    // where a token needs 48. The oversized body would be a valid challenge but for its size: the
    // id alone fills the limit and the JSON around it goes past it.
    const Case cases[] = {
        {"ok false on 200 carries its error",
         {200, R"({"ok":false,"error":"rate_limited"})"},
         "rate_limited"},
        {"HTML error page",
         {500, "<html><body>Internal error</body></html>", "text/html"},
         "account_unavailable"},
        {"404 not_found means no such endpoint",
         {404, R"({"ok":false,"error":"not_found"})"},
         "account_endpoint_unavailable"},
        {"404 with another error keeps it", {404, R"({"error":"no_such_user"})"}, "no_such_user"},
        {"failure without error", {401, R"({"ok":false})"}, "account_unavailable"},
        {"failure with null error", {403, R"({"error":null})"}, "account_unavailable"},
        {"numeric error as text", {400, R"({"error":429})"}, "429"},
        {"array body", {200, "[1,2]"}, "account_unavailable"},
        {"not JSON", {200, "ok"}, "account_unavailable"},
        {"empty body", {200, ""}, "account_unavailable"},
        {"invalid UTF-8", {200, "{\"status\":\"\xff\"}"}, "account_unavailable"},
        {"challenge id of 19 characters",
         {200, json({{"status", "mfa_required"}, {"challenge_id", std::string(19, 'c')}})},
         "challenge_invalid"},
        {"session token of 47 characters",
         {200, json({{"status", "ok"}, {"session_token", std::string(47, 't')}})},
         "session_invalid"},
        {"no session token", {200, R"({"ok":true,"status":"ok"})"}, "session_invalid"},
        {"session token null", {200, R"({"status":"ok","session_token":null})"}, "session_invalid"},
        {"body past the size limit",
         {200, R"({"status":"mfa_required","challenge_id":")" +
                   std::string(limits::accountResponseBytes, 'c') + R"("})"},
         "account_unavailable"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(signInFailure(c.answer), QString::fromLatin1(c.code)) << c.name;
    // Checked once for the whole table, since the cases share one client and one vault.
    EXPECT_EQ(vault->writes(), 0);
    EXPECT_TRUE(server.requestsTo(profilePath).empty()) << "a short token was tried";
}

TEST_F(AccountClientTest, SecondFactorNeedsAChallengeOfTwentyCharacters) {
    startCanned();
    // Exactly the minimum length; with one character less the same answer is refused as
    // challenge_invalid.
    const std::string challenge(20, 'c');
    // "ok" only fails when it is the boolean false.
    server.setAnswer(loginPath,
                     {200, json({{"ok", "false"}, {"status", "mfa_required"}, {"challenge_id", challenge}})});
    const NewsAccountLoginResult result =
        await(client->beginSignIn(QStringLiteral("ann"), QStringLiteral("pw")));
    EXPECT_TRUE(result.needsSecondFactor());
    EXPECT_EQ(result.challengeId(), QString::fromStdString(challenge));
    // While a second factor is outstanding there is no profile to show.
    EXPECT_FALSE(result.profile().has_value());
}

TEST_F(AccountClientTest, SendsTheUserNameTrimmedAndThePasswordAsTyped) {
    startCanned();
    server.setAnswer(loginPath, {401, R"({"error":"invalid_credentials"})"});
    // The failure itself is of no interest here and its value is dropped; the 401 merely ends the
    // attempt after the request has been recorded.
    failureOf<NewsAccountException>(
        client->beginSignIn(QStringLiteral(" \tann \n"), QStringLiteral("  p a s s  ")));
    ASSERT_EQ(server.requestsTo(loginPath).size(), 1u);
    // Blanks, tabs and line ends around the name are gone, while the leading, inner and trailing
    // spaces of the password are untouched.
    EXPECT_EQ(server.requestsTo(loginPath).front().body,
              R"({"username":"ann","password":"  p a s s  ","login_purpose":"WEB_ACCOUNT_2FA"})");
}

TEST_F(AccountClientTest, TokenIsStoredOnlyAfterItsProfileRequestSucceeded) {
    startCanned();
    server.setAnswer(loginPath, {200, json({{"status", "ok"}, {"session_token", token48.toStdString()}})});
    // This answer has no "status" field, unlike the one for the login; completing a sign-in works
    // from the token alone.
    server.setAnswer(mfaPath, {200, json({{"ok", true}, {"session_token", token48.toStdString()}})});

    struct Case {
        const char* name;
        Answer profile;
        const char* code;
    };
    const Case refused[] = {
        {"expired", {401, R"({"ok":false,"error":"authentication_required"})"}, "authentication_required"},
        {"server error", {502, "Bad gateway", "text/plain"}, "account_unavailable"},
    };
    // Each refusal is met on both ways to a token, the login that returns one directly and the
    // second factor, and neither may write to the vault.
    for (const Case& c : refused) {
        server.setAnswer(profilePath, c.profile);
        const auto viaLogin =
            failureOf<NewsAccountException>(client->beginSignIn(QStringLiteral("ann"), QStringLiteral("pw")));
        const auto viaCode = failureOf<NewsAccountException>(
            client->completeSignIn(QString(20, QLatin1Char('c')), QStringLiteral("123456")));
        ASSERT_TRUE(viaLogin && viaCode) << c.name;
        EXPECT_EQ(viaLogin->code(), QString::fromLatin1(c.code)) << c.name;
        EXPECT_EQ(viaCode->code(), QString::fromLatin1(c.code)) << c.name;
        EXPECT_EQ(vault->writes(), 0) << c.name;
    }
    // Two refusals times two ways of signing in: each attempt asked for the profile once, without
    // a retry.
    EXPECT_EQ(server.requestsTo(profilePath).size(), 4u);

    server.setAnswer(profilePath, {200, annProfile});
    const NewsAccountLoginResult signedIn =
        await(client->beginSignIn(QStringLiteral("ann"), QStringLiteral("pw")));
    EXPECT_EQ(signedIn.profile(),
              (NewsAccountProfile{QStringLiteral("ann"), QStringLiteral("a***@mail.example")}));
    EXPECT_EQ(keptToken(), token48);
    // The last profile request belongs to the sign-in that has just succeeded, and it carried the
    // new token before that token was kept.
    EXPECT_EQ(server.requestsTo(profilePath).back().header("Authorization"),
              "Bearer " + token48.toStdString());

    // A second sign-in replaces the stored token.
    const QString other = QString(60, QLatin1Char('u'));
    server.setAnswer(mfaPath, {200, json({{"session_token", other.toStdString()}})});
    await(client->completeSignIn(QString(20, QLatin1Char('c')), QStringLiteral("123456")));
    EXPECT_EQ(keptToken(), other);
}

TEST_F(AccountClientTest, ProfileWithMissingFieldsIsEmptyText) {
    startCanned();
    server.setAnswer(loginPath, {200, json({{"status", "ok"}, {"session_token", token48.toStdString()}})});
    // The name is null and the address is absent. Both become empty text, and the sign-in still
    // succeeds.
    server.setAnswer(profilePath, {200, R"({"ok":true,"username":null})"});
    EXPECT_EQ(await(client->beginSignIn(QStringLiteral("ann"), QStringLiteral("pw"))).profile(),
              NewsAccountProfile{});
}

TEST_F(AccountClientTest, RestoreForgetsTheTokenOnlyWhenTheServerRejectsIt) {
    startCanned();
    // With nothing kept, restore() ends without a value and without contacting the server.
    EXPECT_EQ(await(client->restore()), std::nullopt);
    EXPECT_TRUE(server.requests().empty());

    keepSession(token48);
    server.setAnswer(profilePath, {200, annProfile});
    EXPECT_EQ(await(client->restore())->username, QStringLiteral("ann"));

    // None of these answers says that the token itself is invalid, so restore() throws and leaves
    // it in place. Dropping it here would sign the user out because of a passing server error.
    for (const Answer& other :
         {Answer{404, R"({"error":"not_found"})"}, Answer{500, "<html></html>", "text/html"},
          Answer{403, R"({"error":"account_locked"})"}}) {
        server.setAnswer(profilePath, other);
        EXPECT_TRUE(failureOf<NewsAccountException>(client->restore()));
        EXPECT_EQ(keptToken(), token48);
    }

    server.setAnswer(profilePath, {401, R"({"ok":false,"error":"authentication_required"})"});
    // A rejected token is an ordinary signed-out state and not a failure: restore() returns no
    // value and removes the token.
    EXPECT_EQ(await(client->restore()), std::nullopt);
    EXPECT_EQ(keptToken(), std::nullopt);
    // Exactly one removal in the whole test, so the failures in the loop did not remove the token
    // and put it back.
    EXPECT_EQ(vault->removals(), 1);
}

TEST_F(AccountClientTest, ManagementLinkMustPointAtTheExchangeOfTheConfiguredServer) {
    startCanned();
    keepSession(token48);
    const QString base = server.baseUrl();
    const QString port = QString::number(server.port());
    const QString exchange = QStringLiteral("/api/account/web-sso/exchange?ticket=");
    const QString lookalikes[] = {
        QStringLiteral("http://127.0.0.1:%1%2").arg(port + QStringLiteral("0"), exchange + "abc"),
        QStringLiteral("http://127.0.0.1:%1.evil.example%2").arg(port, exchange + "abc"),
        QStringLiteral("http://127.0.0.1:%1@evil.example%2").arg(port, exchange + "abc"),
        QStringLiteral("http://localhost:%1%2").arg(port, exchange + "abc"),
        QStringLiteral("https://127.0.0.1:%1%2").arg(port, exchange + "abc"),
        base + QStringLiteral("/api/account/web-sso/exchange/?ticket=abc"),
        base + QStringLiteral("/api/account/web-sso/other?ticket=abc"),
        base + QStringLiteral("/api/account/web-sso/exchange?ticke=abc"),
        QString(),
    };
    for (const QString& link : lookalikes) {
        server.setAnswer(ticketPath, {200, json({{"ok", true}, {"exchange_url", link.toStdString()}})});
        const auto failure =
            failureOf<NewsAccountException>(client->accountManagementTicket(QStringLiteral("en")));
        ASSERT_TRUE(failure) << link.toStdString();
        EXPECT_EQ(failure->code(), QStringLiteral("web_sso_invalid")) << link.toStdString();
    }
    // A missing address is treated like a wrong one, even though the answer says ok.
    server.setAnswer(ticketPath, {200, R"({"ok":true})"});
    EXPECT_EQ(failureOf<NewsAccountException>(client->accountManagementTicket(QStringLiteral("en")))->code(),
              QStringLiteral("web_sso_invalid"));

    const QString good = base + exchange + QStringLiteral("abc");
    server.setAnswer(ticketPath, {200, json({{"ok", true}, {"exchange_url", good.toStdString()}})});
    // An accepted link is returned exactly as the server sent it.
    EXPECT_EQ(await(client->accountManagementTicket(QStringLiteral("ko"))), good);
    // For "ko" the client asks for the English support pages, whereas "ja" and "zh-Hant" lead to
    // /ja/ and /zh/.
    EXPECT_EQ(server.requestsTo(ticketPath).back().body, R"({"target_path":"/en/support/account/"})");
}

// Checks the comparison by itself, without a server. A link must begin with the base URL followed
// directly by the exchange path and "?ticket="; what comes after that is not examined, so an empty
// ticket passes. A base URL that appears later in the link, as in a "next" parameter, does not
// count.
TEST(ExchangeUrl, BeginsWithTheBaseUrlAndTheExchangePath) {
    const QString base = QStringLiteral("https://example.com");
    struct Case {
        const char* url;
        bool accepted;
    };
    const Case cases[] = {
        {"https://example.com/api/account/web-sso/exchange?ticket=t1", true},
        {"https://example.com/api/account/web-sso/exchange?ticket=", true},
        {"https://example.com.evil/api/account/web-sso/exchange?ticket=t1", false},
        {"https://example.com.evil/", false},
        {"https://example.com@evil.example/api/account/web-sso/exchange?ticket=t1", false},
        {"https://evil.example/api/account/web-sso/exchange?ticket=t1&next=https://example.com", false},
        {"http://example.com/api/account/web-sso/exchange?ticket=t1", false},
        {"https://example.com:8443/api/account/web-sso/exchange?ticket=t1", false},
        {"https://example.com/api/account/web-sso/exchange", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NewsAccountClient::isExchangeUrl(base, QString::fromLatin1(c.url)), c.accepted) << c.url;
    // With an empty base the prefix would shrink to the path alone and this link would match, so
    // an empty base has to be refused separately.
    EXPECT_FALSE(NewsAccountClient::isExchangeUrl(QString(),
                                                  QStringLiteral("/api/account/web-sso/exchange?ticket=t")));
}

TEST_F(AccountClientTest, SignOutClearsTheSessionEvenWhenTheServerIsUnreachable) {
    start();
    int cleared = 0;
    // Signing out without a session still runs the callback, so a caller can rely on it to reset
    // its own state.
    await(client->signOut([&] { ++cleared; }));
    EXPECT_EQ(cleared, 1);
    EXPECT_TRUE(server.requests().empty()) << "nothing to end on the server";

    // makeClient() also creates a new vault and points `vault` at it. keepSession() has to come
    // afterwards, because it writes to that vault and records the new client's base URL as the
    // issuer.
    client = makeClient(closedServerUrl());
    keepSession(token48);
    const auto failure = failureOf<AccountTransportFailure>(client->signOut([&] { ++cleared; }));
    ASSERT_TRUE(failure);
    // A refused connection is a transport failure but not a timeout; callers can tell the two
    // apart.
    EXPECT_FALSE(failure->timedOut());
    // The second call comes from this sign-out: the local session was cleared before the request
    // to the server failed.
    EXPECT_EQ(cleared, 2);
    EXPECT_EQ(keptToken(), std::nullopt);
}

TEST_F(AccountClientTest, TimeLimitAndTransportFailuresAreNotAccountCodes) {
    // Holds its answer back until the server is released, which its destructor does, or for 30
    // seconds at most. The client's limit of 300 ms therefore passes first.
    server.http.Post(loginPath, [this](const httplib::Request&, httplib::Response& response) {
        server.waitForRelease();
        response.set_content("{}", "application/json");
    });
    // Headers at once, then a body that never ends: the limit covers the whole exchange.
    server.http.Get(profilePath, [this](const httplib::Request&, httplib::Response& response) {
        // Sends one space about every 20 ms. The provider returns true, meaning go on, while
        // waitForRelease() times out, and false once the server is released. A limit on idle time
        // would be renewed by each byte, so only a limit on the whole exchange ends this.
        response.set_chunked_content_provider("application/json", [this](size_t, httplib::DataSink& sink) {
            sink.write(" ", 1);
            return !server.waitForRelease(std::chrono::milliseconds(20));
        });
    });
    start();
    client->setTimeLimit(std::chrono::milliseconds(300));

    const auto stalled =
        failureOf<AccountTransportFailure>(client->beginSignIn(QStringLiteral("ann"), QStringLiteral("pw")));
    ASSERT_TRUE(stalled);
    EXPECT_TRUE(stalled->timedOut());

    keepSession(token48);
    const auto dripping = failureOf<AccountTransportFailure>(client->restore());
    ASSERT_TRUE(dripping);
    EXPECT_TRUE(dripping->timedOut());
    // A timeout says nothing about the token, so it stays for the next attempt.
    EXPECT_EQ(keptToken(), token48);

    client = makeClient(closedServerUrl());
    keepSession(token48);
    const auto refused = failureOf<AccountTransportFailure>(client->restore());
    ASSERT_TRUE(refused);
    EXPECT_FALSE(refused->timedOut());
    EXPECT_EQ(keptToken(), token48);
}

TEST_F(AccountClientTest, WithoutAUsableBaseUrlTheServiceIsUnavailable) {
    start();
    // Four unusable values: none at all, plain http to a host other than loopback, a scheme other
    // than http or https, and an address without a scheme. For each, baseUrl() is empty and a
    // sign-in fails with a code instead of a transport failure.
    for (const QString& base : {QString(), QStringLiteral("http://example.com"),
                                QStringLiteral("ftp://127.0.0.1"), QStringLiteral("127.0.0.1:8080")}) {
        client = makeClient(base);
        EXPECT_TRUE(client->baseUrl().isEmpty()) << base.toStdString();
        const auto failure =
            failureOf<NewsAccountException>(client->beginSignIn(QStringLiteral("ann"), QStringLiteral("pw")));
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->code(), QStringLiteral("account_unavailable"));
    }
    // The trailing slash is dropped, so that paths beginning with "/" can be appended directly.
    EXPECT_EQ(makeClient(QStringLiteral("https://accounts.example/"))->baseUrl(),
              QStringLiteral("https://accounts.example"));
}

TEST_F(AccountClientTest, UnusableKeychainFailsTheSignInAfterTheProfile) {
    startCanned();
    server.setAnswer(loginPath, {200, json({{"status", "ok"}, {"session_token", token48.toStdString()}})});
    server.setAnswer(profilePath, {200, annProfile});
    // Set after startCanned(), since that call creates the vault.
    vault->setUnavailable(true);
    // The failure arrives as the vault's own exception type and not as an account code.
    // startCanned() also serves the logout path, so the client's sign-out of the session it could
    // not keep is not listed as unexpected.
    EXPECT_TRUE(failureOf<AccountSessionVaultError>(
        client->beginSignIn(QStringLiteral("ann"), QStringLiteral("pw"))));
    EXPECT_EQ(keptToken(), std::nullopt);
}

// A session the keychain refuses to keep would stay open on the server with no one able to end it: the
// client signs it out there on its own, while the caller gets the keychain's failure as before.
TEST_F(AccountClientTest, ASessionTheKeychainCannotKeepIsSignedOutOnTheServer) {
    startDemo();
    vault->setUnavailable(true);
    const NewsAccountLoginResult challenge =
        await(client->beginSignIn(QStringLiteral("demo"), demo->password()));
    EXPECT_TRUE(failureOf<AccountSessionVaultError>(
        client->completeSignIn(challenge.challengeId(), demo->currentCode())));
    EXPECT_EQ(keptToken(), std::nullopt);

    // The logout runs on after the caller has received the failure, so the test keeps the event
    // loop going until the request shows up. A request is recorded only once it has been handled,
    // so the session check below needs no further wait.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !server.requestsTo(logoutPath).empty(); }));
    const std::optional<std::string> bearer = server.requestsTo(logoutPath).front().header("Authorization");
    ASSERT_TRUE(bearer && bearer->starts_with("Bearer "));
    // Skips the seven characters of "Bearer ". The token was never kept, so this header is the
    // only place the test can learn it from.
    const QString token = QString::fromStdString(bearer->substr(7));
    EXPECT_GE(token.size(), 48);
    EXPECT_FALSE(demo->hasSession(token));
}

// Redirects stay within the configured origin: the password and the token never reach another one,
// while a move on the same server is still followed.
TEST_F(AccountClientTest, RedirectsNeverLeaveTheConfiguredOrigin) {
    // Has no routes of its own but records every request it gets. TearDown examines only the
    // fixture's server, so the test has to check this one itself.
    AccountTestServer elsewhere;
    elsewhere.start();
    const auto redirect = [](int status, std::string location) {
        // Captures copies, because the handler runs long after redirect() has returned.
        return [status, location](const httplib::Request&, httplib::Response& response) {
            response.status = status;
            response.set_header("Location", location);
        };
    };
    const std::string away = elsewhere.baseUrl().toStdString();
    // 307 and 308 ask for the same POST again with its body, so following them would hand the
    // password or the code to the other server. With the 302 it is the bearer token that is at
    // stake.
    server.http.Post(loginPath, redirect(307, away + loginPath));
    server.http.Post(mfaPath, redirect(308, away + mfaPath));
    server.http.Get(profilePath, redirect(302, away + profilePath));
    start();

    // Accepts any exception: the test is about where requests go, not about how the failure is
    // reported. The parameter is generic because the tasks have different result types.
    const auto fails = [](auto task) {
        try {
            await(std::move(task));
        } catch (const std::exception&) {
            return true;
        }
        return false;
    };
    const QString password = QStringLiteral("Secret-Pass-Word-1");
    EXPECT_TRUE(fails(client->beginSignIn(QStringLiteral("ann"), password)));
    EXPECT_TRUE(fails(client->completeSignIn(QString(20, QLatin1Char('c')), QStringLiteral("123456"))));
    keepSession(token48);
    EXPECT_TRUE(fails(client->restore()));
    // A redirect that was not followed is no verdict on the token, so it stays kept.
    EXPECT_EQ(keptToken(), token48);
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(elsewhere.requests().empty()) << elsewhere.requests().front().path;

    // A move within the same origin is followed, the token sent along.
    const std::string movedProfile = profilePath + "/moved";
    AccountTestServer moved;
    // The location is a bare path and so resolves to the same scheme, host and port.
    moved.http.Get(profilePath, redirect(302, movedProfile));
    moved.serveCanned("GET", movedProfile);
    moved.setAnswer(movedProfile, {200, annProfile});
    moved.start();
    client = makeClient(moved.baseUrl());
    keepSession(token48);
    EXPECT_EQ(await(client->restore()),
              (NewsAccountProfile{QStringLiteral("ann"), QStringLiteral("a***@mail.example")}));
    ASSERT_EQ(moved.requestsTo(movedProfile).size(), 1u);
    EXPECT_EQ(moved.requestsTo(movedProfile).front().header("Authorization"),
              "Bearer " + token48.toStdString());
    client.reset(); // its kept-alive connection would hold up the server's stop
}

// Provokes failures of several kinds, among them a timeout, a server error, a refused connection
// and an unusable vault, and searches each message for the three secrets. Exception texts tend to
// end up in logs, which is why they must not contain any.
TEST_F(AccountClientTest, NoFailureMessageCarriesAPasswordTokenOrCode) {
    server.http.Post(mfaPath, [this](const httplib::Request&, httplib::Response& response) {
        server.waitForRelease();
        response.set_content("{}", "application/json");
    });
    server.serveCanned("GET", profilePath);
    server.setAnswer(profilePath, {500, "Internal error", "text/plain"});
    start();
    client->setTimeLimit(std::chrono::milliseconds(200));
    const QString password = QStringLiteral("Secret-Pass-Word-1");
    const QString code = QStringLiteral("864213");
    // 55 characters, enough to pass as a session token. The odd beginning keeps it from turning up
    // in a message by chance.
    const QString token = QStringLiteral("T0ken") + QString(50, QLatin1Char('x'));

    std::vector<std::string> messages;
    // Keeps the text of whatever exception the task ends with. A task that succeeds fails the test
    // and adds no message, which the count below would also reveal.
    const auto collect = [&messages](auto task) {
        try {
            await(std::move(task));
            ADD_FAILURE() << "succeeded";
        } catch (const std::exception& failure) {
            messages.push_back(failure.what());
        }
    };
    collect(client->completeSignIn(QString(20, QLatin1Char('c')), code));
    keepSession(token);
    collect(client->restore());

    client = makeClient(closedServerUrl());
    collect(client->beginSignIn(QStringLiteral("ann"), password));
    collect(client->completeSignIn(QString(20, QLatin1Char('c')), code));
    // The new client came with an empty vault; without a kept session restore() would succeed with
    // no value and signOut() would have nothing to send.
    keepSession(token);
    collect(client->restore());
    collect(client->signOut());
    // Kept again because the sign-out above cleared it, although its request failed.
    keepSession(token);
    collect(client->accountManagementTicket(QStringLiteral("en")));
    vault->setUnavailable(true);
    collect(client->restore());

    // One message per collect() call: two from the first client and six from the second.
    ASSERT_EQ(messages.size(), 8u);
    for (const std::string& message : messages) {
        EXPECT_FALSE(message.empty());
        for (const QString& secret : {password, code, token})
            EXPECT_EQ(message.find(secret.toStdString()), std::string::npos) << message;
    }
}


// The kept session belongs to the server that issued it: a client of another server (another
// --account-server) neither sends it there nor removes it, and a token kept without its server (as an
// earlier version kept it) is sent nowhere.
TEST_F(AccountClientTest, TheKeptSessionBelongsToTheServerThatIssuedIt) {
    startCanned();
    keepSession(token48);
    // A copy of the stored text, which names the issuing server along with the token. It is needed
    // after `vault` has moved on to other vaults.
    const QString issued = *vault->token();
    AccountTestServer other;
    other.start();
    // The first round uses a session issued by another server, the second a bare token that names
    // no server. Both must be treated as no session at all.
    for (const QString& stored : {issued, token48}) {
        // Each round gets a fresh vault, so the removal count below starts from zero.
        const std::unique_ptr<NewsAccountClient> elsewhere = makeClient(other.baseUrl());
        vault->setToken(stored);
        EXPECT_EQ(await(elsewhere->restore()), std::nullopt);
        int cleared = 0;
        await(elsewhere->signOut([&] { ++cleared; }));
        // The callback runs although nothing was removed: as far as this client is concerned, it
        // is signed out.
        EXPECT_EQ(cleared, 1);
        const auto refused = failureOf<NewsAccountException>(elsewhere->accountManagementTicket(u"en"_qs));
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->code(), u"authentication_required"_qs);
        // The foreign entry is left exactly as it was, so its own server can still use it.
        EXPECT_EQ(vault->token(), stored);
        EXPECT_EQ(vault->removals(), 0);
    }
    EXPECT_TRUE(other.requests().empty());

    // Its own server still restores it.
    client = makeClient(server.baseUrl());
    // The client made just above has an empty vault, so the saved text is put back first.
    vault->setToken(issued);
    server.setAnswer(profilePath, {200, annProfile});
    EXPECT_EQ(await(client->restore())->username, u"ann"_qs);
}

// A session the keychain cannot remove would sign in again at the next start: the server ends it all
// the same, the caller hears the keychain's failure, and nothing is reported cleared.
TEST_F(AccountClientTest, ASignOutTheKeychainCannotRemoveEndsTheServerSessionAndSaysSo) {
    startDemo();
    signInToDemo();
    const QString token = *keptToken();
    ASSERT_TRUE(demo->hasSession(token));
    // Refused only after the sign-in, which leaves a session both in the vault and on the server.
    vault->setRemovalRefused(true);
    int cleared = 0;
    EXPECT_TRUE(failureOf<AccountSessionVaultError>(client->signOut([&] { ++cleared; })));
    // When the server cannot be reached the callback does run, because the local session is gone
    // by then. Here the token is still in the vault, so reporting it cleared would be untrue.
    EXPECT_EQ(cleared, 0);
    EXPECT_EQ(keptToken(), token);
    // The token that stays behind no longer opens a session on the server.
    EXPECT_FALSE(demo->hasSession(token));
}

} // namespace
} // namespace halcyra::testing
