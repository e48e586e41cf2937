#pragma once

#include "account_test_server.h"
#include "news_account/in_memory_account_session_vault.h"
#include "news_account/news_account_client.h"
#include "news_account/news_account_exception.h"
#include "news_account/stored_session.h"
#include "runner/trust_certificate.h"
#include "tools/demo_account/demo_account.h"
#include "tools/demo_account/demo_account_routes.h"

#include <QTcpServer>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>

namespace halcyra::testing {

// An account client with an in-memory vault, talking to a loopback server that the test fills with
// the demo account routes or with hand-written answers.
class AccountClientFixture : public ::testing::Test {
  protected:
    // An https server's certificate is trusted the way the program's --trust-cert does it.
    explicit AccountClientFixture(AccountTestServer::Transport transport = AccountTestServer::Transport::http)
        : server(transport) {
        if (transport == AccountTestServer::Transport::https) {
            EXPECT_EQ(trustCertificate(QString::fromStdString(server.certificatePath())), QString());
        }
    }

    AccountTestServer server;
    std::unique_ptr<demo::DemoAccount> demo = demo::DemoAccount::createRandom(server.baseUrl());
    InMemoryAccountSessionVault* vault = nullptr;
    std::unique_ptr<NewsAccountClient> client;

    void TearDown() override {
        client.reset();
        EXPECT_TRUE(server.unexpected().empty()) << "unexpected request: " << server.unexpected().front();
    }

    std::unique_ptr<NewsAccountClient> makeClient(const QString& baseUrl) {
        auto ownVault = std::make_unique<InMemoryAccountSessionVault>();
        vault = ownVault.get();
        return std::make_unique<NewsAccountClient>(baseUrl, std::move(ownVault));
    }

    // Starts the server with the demo account service and a client for it.
    void startDemo() {
        demo::installDemoAccountRoutes(server.http, *demo);
        start();
    }

    // Starts the server with the routes added so far and a client for it.
    void start() {
        server.start();
        client = makeClient(server.baseUrl());
    }

    NewsAccountProfile signInToDemo() {
        const NewsAccountLoginResult first =
            await(client->beginSignIn(QStringLiteral("demo"), demo->password()));
        return await(client->completeSignIn(first.challengeId(), demo->currentCode()));
    }

    // Keeps `token` in the vault as the client keeps a session: with the server that issued it.
    void keepSession(const QString& token) { vault->setToken(StoredSession{client->baseUrl(), token}.toText()); }
    // The token of the kept session (the stored text itself when it is not a session), or none.
    std::optional<QString> keptToken() const {
        if (!vault->token())
            return std::nullopt;
        const std::optional<StoredSession> session = StoredSession::fromText(*vault->token());
        return session ? session->token : *vault->token();
    }

    // A loopback address where nothing listens.
    static QString closedServerUrl() {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost);
        const quint16 port = probe.serverPort();
        probe.close();
        return QStringLiteral("http://127.0.0.1:%1").arg(port);
    }

    static nlohmann::ordered_json jsonBody(const AccountTestServer::Request& request) {
        return nlohmann::ordered_json::parse(request.body);
    }
};

} // namespace halcyra::testing
