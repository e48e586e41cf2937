// The keychain vault. Without a Secret Service every operation fails at once and nothing lands in a
// file; with one (a private session started by the test script, HALCYRA_KEYCHAIN_TEST=1) the token
// makes the round trip.

#include "account_client_fixture.h"

#include "news_account/secure_account_session_vault.h"

#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <map>

namespace halcyra::testing {
namespace {

// Test items live under their own service name, never the application's.
const QString testService = QStringLiteral("net.halcyra.news.test");

// An unset variable reads as empty, so only the exact value 1 selects the keychain tests.
bool inKeychainSession() {
    return qgetenv("HALCYRA_KEYCHAIN_TEST") == "1";
}

// Points the process at an empty home and a session bus that does not exist, for the length of a test.
class NoSecretServiceTest : public AccountClientFixture {
  protected:
    QTemporaryDir home;
    // The value each variable had before the test, with nullopt for one that was not set. The keys
    // compare by pointer, which is enough because the map is only filled and walked, never
    // searched by name.
    std::map<const char*, std::optional<QByteArray>> saved;

    void SetUp() override {
        // A skip here leaves `saved` empty, so the TearDown that still follows changes no
        // variable.
        if (inKeychainSession())
            GTEST_SKIP() << "a Secret Service is running in this session";
        ASSERT_TRUE(home.isValid());
        const QByteArray path = QFile::encodeName(home.path());
        for (const auto& [name, value] : std::initializer_list<std::pair<const char*, QByteArray>>{
                 {"HOME", path},
                 {"XDG_CONFIG_HOME", path + "/config"},
                 {"XDG_DATA_HOME", path + "/data"},
                 {"XDG_CACHE_HOME", path + "/cache"},
                 {"XDG_RUNTIME_DIR", path},
                 {"DBUS_SESSION_BUS_ADDRESS", "unix:path=" + path + "/no-bus"}}) {
            // The old value has to be read before qputenv replaces it. Unset and empty are kept
            // apart, so that TearDown can unset the one and put back the other.
            saved[name] = qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt;
            qputenv(name, value);
        }
    }

    void TearDown() override {
        for (const auto& [name, value] : saved)
            value ? qputenv(name, *value) : qunsetenv(name);
        AccountClientFixture::TearDown();
    }

    // Every file below the private home whose content holds `secret`.
    QStringList filesHolding(const QString& secret) const {
        QStringList found;
        // Hidden entries are included because a fallback store could well sit in a dot file, which
        // the walk would otherwise miss.
        QDirIterator files(home.path(), QDir::Files | QDir::Hidden | QDir::System,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            // The search is for the UTF-8 bytes of the secret. A file that cannot be opened counts
            // as not holding it.
            if (file.open(QIODevice::ReadOnly) && file.readAll().contains(secret.toUtf8()))
                found << file.fileName();
        }
        return found;
    }
};

TEST_F(NoSecretServiceTest, EveryOperationFailsAndNothingIsWrittenElsewhere) {
    SecureAccountSessionVault vault(testService);
    // A long, distinctive text, so that a match in a file or a message can only come from this
    // token.
    const QString token = QStringLiteral("never-stored-") + QString(48, QLatin1Char('k'));
    const auto written = failureOf<AccountSessionVaultError>(vault.write(token));
    ASSERT_TRUE(written);
    // An error message may be shown or logged, so it must not quote the token that could not be
    // stored.
    EXPECT_EQ(std::string(written->what()).find(token.toStdString()), std::string::npos);
    // Reading must fail too, and not return nullopt: that is the answer of a working keychain with
    // no token in it, and a caller would take the user for signed out.
    EXPECT_TRUE(failureOf<AccountSessionVaultError>(vault.read()));
    EXPECT_TRUE(filesHolding(token).isEmpty()) << filesHolding(token).join(u' ').toStdString();
}

TEST_F(NoSecretServiceTest, SignInReportsThatTheSessionCannotBeKept) {
    demo::installDemoAccountRoutes(server.http, *demo);
    server.start();
    client = std::make_unique<NewsAccountClient>(server.baseUrl(),
                                                 std::make_unique<SecureAccountSessionVault>(testService));
    // The password step needs no vault and has to succeed. The failure is expected from
    // completeSignIn, once there is a token to keep.
    const NewsAccountLoginResult first = await(client->beginSignIn(QStringLiteral("demo"), demo->password()));
    const auto failure =
        failureOf<AccountSessionVaultError>(client->completeSignIn(first.challengeId(), demo->currentCode()));
    ASSERT_TRUE(failure);
    EXPECT_NE(std::string(failure->what()).find("keychain"), std::string::npos) << failure->what();

    // The server handed out exactly one session; its token is nowhere on disk.
    ASSERT_EQ(server.requestsTo("/api/account/player-center/profile").size(), 1u);
    // The token is taken from the header the client sent with its profile request. The size check
    // above must stay an ASSERT, since front() on an empty list is undefined.
    const std::string bearer =
        *server.requestsTo("/api/account/player-center/profile").front().header("Authorization");
    // "Bearer " is seven characters long, so substr(7) leaves the bare token: "Bearer abc" gives
    // "abc".
    EXPECT_TRUE(filesHolding(QString::fromStdString(bearer.substr(7))).isEmpty());
}

class SecureAccountSessionVaultKeychain : public AccountClientFixture {
  protected:
    void SetUp() override {
        if (!inKeychainSession())
            GTEST_SKIP() << "runs only in the private keychain session of the test script";
        // The removal does two jobs. It clears a token left by an earlier test or run, so each
        // test starts with an empty item, and it probes the service: if that cannot be reached,
        // the exception turns into a skip and not a failure.
        try {
            await(SecureAccountSessionVault(testService).remove());
        } catch (const AccountSessionVaultError& unavailable) {
            GTEST_SKIP() << "no Secret Service reachable: " << unavailable.what();
        }
    }
};

TEST_F(SecureAccountSessionVaultKeychain, KeepsReplacesAndRemovesTheToken) {
    SecureAccountSessionVault vault(testService);
    EXPECT_EQ(await(vault.read()), std::nullopt);
    await(vault.write(QStringLiteral("first-token")));
    EXPECT_EQ(await(vault.read()), QStringLiteral("first-token"));
    await(vault.write(QStringLiteral("second-token")));
    // A second vault object reads the value back, which shows that the token lives in the keychain
    // under the service name and not in the object that wrote it.
    EXPECT_EQ(await(SecureAccountSessionVault(testService).read()), QStringLiteral("second-token"));
    await(vault.remove());
    EXPECT_EQ(await(vault.read()), std::nullopt);
    // Removing an absent token must succeed; an exception here would fail the test. SetUp relies
    // on this as well when it starts from an empty keychain.
    await(vault.remove());
}

TEST_F(SecureAccountSessionVaultKeychain, SessionSurvivesANewClient) {
    startDemo();
    client = std::make_unique<NewsAccountClient>(server.baseUrl(),
                                                 std::make_unique<SecureAccountSessionVault>(testService));
    const NewsAccountProfile profile = signInToDemo();

    // This client gets its own vault object and shares only the server and the service name with
    // the first one, so restore() can find the session only through the stored token.
    NewsAccountClient restarted(server.baseUrl(), std::make_unique<SecureAccountSessionVault>(testService));
    EXPECT_EQ(await(restarted.restore()), profile);
    await(restarted.signOut());
    // Signing out has to delete the stored token as well, or the next start would try to restore
    // an ended session.
    EXPECT_EQ(await(SecureAccountSessionVault(testService).read()), std::nullopt);
}

} // namespace
} // namespace halcyra::testing
