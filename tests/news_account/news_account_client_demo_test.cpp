// The client against the demo account service over https, as the demo serves it: the whole sign-in,
// the management link, sign-out, and the headers and bodies each request carries.

#include "account_client_fixture.h"

namespace halcyra::testing {
namespace {

using Request = AccountTestServer::Request;

// Runs the fixture's server over TLS. The base constructor has the program trust the server's
// certificate before a client is made.
class DemoAccountClientTest : public AccountClientFixture {
  protected:
    DemoAccountClientTest() : AccountClientFixture(AccountTestServer::Transport::https) {}

    // A client of the test's own, as a browser would be: it trusts the server's certificate.
    std::unique_ptr<httplib::SSLClient> browserClient() const {
        auto client = std::make_unique<httplib::SSLClient>("127.0.0.1", server.port());
        // This client keeps its own trust settings, so the trust set up by the fixture does not
        // cover it.
        client->set_ca_cert_path(server.certificatePath().c_str());
        return client;
    }
};

TEST_F(DemoAccountClientTest, SignsInWithSecondFactorAndStoresTheSessionOnce) {
    startDemo();

    // The blanks around the name must be trimmed before sending; the service knows the account as
    // plain "demo".
    const NewsAccountLoginResult first =
        await(client->beginSignIn(QStringLiteral("  demo\t"), demo->password()));
    ASSERT_TRUE(first.needsSecondFactor());
    EXPECT_GE(first.challengeId().size(), 20);
    // A password alone yields only a challenge, so nothing may have been written to the vault yet.
    EXPECT_EQ(vault->writes(), 0);

    const NewsAccountProfile profile =
        await(client->completeSignIn(first.challengeId(), demo->currentCode()));
    // The address arrives masked, with only the first letter of its local part left.
    EXPECT_EQ(profile, (NewsAccountProfile{QStringLiteral("demo"), QStringLiteral("d***@example.com")}));
    ASSERT_TRUE(keptToken().has_value());
    EXPECT_GE(keptToken()->size(), 48);
    EXPECT_EQ(vault->writes(), 1);
    EXPECT_TRUE(demo->hasSession(*keptToken()));

    // The stored session comes back on the next start.
    EXPECT_EQ(await(client->restore()), profile);
}

TEST_F(DemoAccountClientTest, EveryRequestCarriesTheHeadersAndBodyOfItsKind) {
    startDemo();
    signInToDemo();
    // Read before signOut() below removes it from the vault; the bearer checks need it.
    const QString token = *keptToken();
    await(client->accountManagementTicket(QStringLiteral("ja")));
    await(client->signOut());

    // Demands exactly one request per path. When there is none it returns an empty Request, so the
    // checks that follow fail with a message instead of reading past an empty list.
    const auto only = [this](const std::string& path) {
        const std::vector<Request> requests = server.requestsTo(path);
        EXPECT_EQ(requests.size(), 1u) << path;
        return requests.empty() ? Request{} : requests.front();
    };
    const std::string bearer = "Bearer " + token.toStdString();

    const Request login = only("/api/account/login");
    EXPECT_EQ(login.method, "POST");
    EXPECT_EQ(login.header("Accept"), "application/json");
    EXPECT_EQ(login.header("Content-Type"), "application/json");
    EXPECT_EQ(login.header("Authorization"), std::nullopt);
    // ordered_json keeps the keys in the order written, so this compares the exact text of the
    // body, field order included.
    EXPECT_EQ(login.body, nlohmann::ordered_json({{"username", "demo"},
                                                  {"password", demo->password().toStdString()},
                                                  {"login_purpose", "WEB_ACCOUNT_2FA"}})
                              .dump());

    const Request mfa = only("/api/account/login/mfa");
    EXPECT_EQ(mfa.header("Authorization"), std::nullopt);
    EXPECT_EQ(mfa.header("Content-Type"), "application/json");
    // The challenge and the code are made while the test runs, so their type and length are
    // checked rather than their values.
    const auto mfaBody = jsonBody(mfa);
    EXPECT_EQ(mfaBody.size(), 2u);
    EXPECT_TRUE(mfaBody.at("auth_challenge_id").is_string());
    EXPECT_EQ(mfaBody.at("otp_code").get<std::string>().size(), 6u);

    // The one profile request comes from completeSignIn(), which tries the new token before
    // keeping it. As a GET without a body it must carry no Content-Type.
    const Request profile = only("/api/account/player-center/profile");
    EXPECT_EQ(profile.method, "GET");
    EXPECT_EQ(profile.header("Accept"), "application/json");
    EXPECT_EQ(profile.header("Content-Type"), std::nullopt);
    EXPECT_EQ(profile.header("Authorization"), bearer);
    EXPECT_TRUE(profile.body.empty());

    const Request ticket = only("/api/account/browser/web-sso/ticket");
    EXPECT_EQ(ticket.header("Authorization"), bearer);
    EXPECT_EQ(ticket.header("Content-Type"), "application/json");
    // The language passed in picks the first part of the path: "ja" gives /ja/support/account/.
    EXPECT_EQ(ticket.body, R"({"target_path":"/ja/support/account/"})");

    const Request logout = only("/api/account/logout");
    EXPECT_EQ(logout.header("Authorization"), bearer);
    EXPECT_EQ(logout.header("Accept"), "application/json");
    EXPECT_EQ(logout.header("Content-Type"), "application/json");
    EXPECT_EQ(logout.body, "{}");
}

TEST_F(DemoAccountClientTest, WrongPasswordAndWrongCodeAreTheServersCodes) {
    startDemo();
    const auto wrongPassword = failureOf<NewsAccountException>(
        client->beginSignIn(QStringLiteral("demo"), demo->password() + QStringLiteral("x")));
    ASSERT_TRUE(wrongPassword);
    EXPECT_EQ(wrongPassword->code(), QStringLiteral("invalid_credentials"));

    const NewsAccountLoginResult first = await(client->beginSignIn(QStringLiteral("demo"), demo->password()));
    // Picks a code that differs from the current one: 000000, or 111111 when the current code
    // happens to be 000000.
    const QString wrongCode =
        demo->currentCode() == QStringLiteral("000000") ? QStringLiteral("111111") : QStringLiteral("000000");
    const auto rejected =
        failureOf<NewsAccountException>(client->completeSignIn(first.challengeId(), wrongCode));
    ASSERT_TRUE(rejected);
    EXPECT_EQ(rejected->code(), QStringLiteral("otp_invalid"));
    EXPECT_EQ(vault->writes(), 0);

    // The challenge survives a wrong code.
    EXPECT_EQ(await(client->completeSignIn(first.challengeId(), demo->currentCode())).username,
              QStringLiteral("demo"));
}

TEST_F(DemoAccountClientTest, ManagementLinkIsASingleUseSignInToTheSupportPages) {
    startDemo();
    // Without a kept session the client refuses by itself; the empty request list below shows that
    // the server was not asked.
    const auto signedOut =
        failureOf<NewsAccountException>(client->accountManagementTicket(QStringLiteral("en")));
    ASSERT_TRUE(signedOut);
    EXPECT_EQ(signedOut->code(), QStringLiteral("authentication_required"));
    EXPECT_TRUE(server.requests().empty());

    signInToDemo();
    const QString link = await(client->accountManagementTicket(QStringLiteral("zh-Hant")));
    const QString prefix = server.baseUrl() + QStringLiteral("/api/account/web-sso/exchange?ticket=");
    ASSERT_TRUE(link.startsWith(prefix)) << link.toStdString();

    const auto browser = browserClient();
    // Cuts off scheme, host and port, since the browser client is already bound to them, and
    // leaves "/api/account/web-sso/exchange?ticket=" with its ticket.
    const std::string pathAndQuery = link.mid(server.baseUrl().size()).toStdString();
    const auto exchanged = browser->Get(pathAndQuery);
    ASSERT_TRUE(exchanged);
    // httplib does not follow redirects unless told to, so the 303 and its cookie can be examined
    // here.
    EXPECT_EQ(exchanged->status, 303);
    // The ticket was asked for with "zh-Hant", and the path uses the shorter "zh".
    EXPECT_EQ(exchanged->get_header_value("Location"), "/zh/support/account/");
    const std::string cookie = exchanged->get_header_value("Set-Cookie");
    // Sends back only the name=value part of the cookie; everything from the first semicolon on is
    // attributes for the browser.
    const auto page = browser->Get("/zh/support/account/", {{"Cookie", cookie.substr(0, cookie.find(';'))}});
    ASSERT_TRUE(page);
    EXPECT_NE(page->body.find("Account management: demo"), std::string::npos);

    // The first exchange used the ticket up, so the same link now gets 400 instead of a second
    // session.
    const auto reused = browser->Get(pathAndQuery);
    ASSERT_TRUE(reused);
    EXPECT_EQ(reused->status, 400);
}

TEST_F(DemoAccountClientTest, SignOutClearsLocallyFirstThenEndsTheServerSession) {
    startDemo();
    signInToDemo();
    const QString token = *keptToken();

    int cleared = 0;
    // The callback runs between the two halves of a sign-out: the vault is already empty, and no
    // logout request has been recorded yet. A user interface can thus show the signed-out state
    // without waiting for the network.
    await(client->signOut([&] {
        ++cleared;
        EXPECT_FALSE(keptToken().has_value());
        EXPECT_TRUE(server.requestsTo("/api/account/logout").empty());
    }));
    EXPECT_EQ(cleared, 1);
    EXPECT_FALSE(keptToken().has_value());
    EXPECT_FALSE(demo->hasSession(token));
    // With the vault empty, restore() reports no session rather than a failure.
    EXPECT_EQ(await(client->restore()), std::nullopt);
}

TEST_F(DemoAccountClientTest, UnknownAccountEndpointIsReportedAsSuch) {
    startDemo();
    // Goes round the account client to pin the service's raw answer, a 404 with the error
    // "not_found". The client turns that pair into a code of its own,
    // account_endpoint_unavailable.
    const auto answer = browserClient()->Post("/api/account/unknown", "{}", "application/json");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 404);
    EXPECT_EQ(answer->body, R"({"ok":false,"error":"not_found"})");
}

} // namespace
} // namespace halcyra::testing
