/*
 * Checks the one-time codes, the base32 form of their secret and the demo account that builds on
 * both. Codes and base32 are compared with published vectors. The account is taken through its
 * whole chain: the password gives a challenge, the challenge and a code give a token, the token
 * gives a ticket, and the ticket gives a web session. A replaceable clock lets the test reach the
 * end of a lifetime without waiting.
 */
#include "tools/demo_account/demo_account.h"
#include "tools/demo_account/totp.h"

#include <gtest/gtest.h>

namespace halcyra::demo {
namespace {

TEST(Totp, MatchesTheSha1TestVectorsOfRfc6238) {
    // These 20 ASCII bytes are the raw key, not base32 text.
    const QByteArray secret("12345678901234567890");
    struct Case {
        qint64 time;
        const char* code;
    };
    const Case cases[] = {{59, "94287082"},         {1111111109, "07081804"}, {1111111111, "14050471"},
                          {1234567890, "89005924"}, {2000000000, "69279037"}, {20000000000, "65353130"}};
    for (const Case& c : cases) {
        EXPECT_EQ(totpCode(secret, c.time, 8), QString::fromLatin1(c.code)) << c.time;
        // Without a digit count the code has six digits. They are the last six of the longer code,
        // leading zeros included: 94287082 gives 287082 and 14050471 gives 050471.
        EXPECT_EQ(totpCode(secret, c.time), QString::fromLatin1(c.code).right(6)) << c.time;
    }
    // One code for the whole 30-second step.
    EXPECT_EQ(totpCode(secret, 1111111110), totpCode(secret, 1111111139));
    // Steps start at multiples of 30: 1111111110 is 30 times 37037037, so 1111111139 is the last
    // second of that step and 1111111140 opens the next.
    EXPECT_NE(totpCode(secret, 1111111139), totpCode(secret, 1111111140));
}

TEST(Totp, Base32FollowsRfc4648WithoutPadding) {
    // Each character carries five bits and the last one is filled up with zeros: "f" has 8 bits
    // and needs two characters, "fooba" has 40 and fills eight exactly.
    const std::pair<const char*, const char*> cases[] = {{"", ""},
                                                         {"f", "MY"},
                                                         {"fo", "MZXQ"},
                                                         {"foo", "MZXW6"},
                                                         {"foob", "MZXW6YQ"},
                                                         {"fooba", "MZXW6YTB"},
                                                         {"foobar", "MZXW6YTBOI"}};
    for (const auto& [data, text] : cases) {
        EXPECT_EQ(base32Encode(QByteArray(data)), QString::fromLatin1(text)) << data;
        // Decoding must accept lower case and drop the fill bits, so "my" gives back the single
        // byte "f".
        EXPECT_EQ(base32Decode(QString::fromLatin1(text).toLower()), QByteArray(data)) << text;
    }
    // The digit 1 is not in the base32 alphabet. One such character makes the whole text invalid;
    // it is not skipped.
    EXPECT_EQ(base32Decode(QStringLiteral("MZ1W6")), std::nullopt);
}

TEST(DemoAccount, PasswordAndSecretAreNewForEveryStart) {
    // The trailing slash is there on purpose: baseUrl() is expected without it below.
    const auto first = DemoAccount::createRandom(QStringLiteral("http://127.0.0.1:1/"));
    const auto second = DemoAccount::createRandom(QStringLiteral("http://127.0.0.1:1"));
    EXPECT_NE(first->password(), second->password());
    EXPECT_NE(first->totpSecretBase32(), second->totpSecretBase32());
    EXPECT_GE(first->password().size(), 16);
    EXPECT_EQ(first->totpSecretBase32().size(), 32); // 160 bits
    EXPECT_EQ(first->baseUrl(), QStringLiteral("http://127.0.0.1:1"));

    const QString notice = first->startupNotice();
    for (const QString& part :
         {first->username(), first->password(), first->totpSecretBase32(), first->baseUrl()})
        EXPECT_TRUE(notice.contains(part)) << part.toStdString();
    EXPECT_TRUE(first->provisioningUri().startsWith(
        QStringLiteral("otpauth://totp/HALCYRA%20Demo%3Ademo?secret=") + first->totpSecretBase32()));
}

// Sessions and web sessions end after their lifetime and are forgotten, so a demo left running keeps
// no more than a day's worth of them.
TEST(DemoAccount, SessionsEndAfterTheirLifetime) {
    const auto account = DemoAccount::createRandom(QStringLiteral("http://127.0.0.1:1"));
    qint64 time = 1'800'000'000;
    // The lambda holds `time` by reference, so adding to the variable moves the account's clock.
    account->setClock([&time] { return time; });
    QString token;
    const std::optional<QString> challenge = account->startSignIn(account->username(), account->password());
    ASSERT_TRUE(challenge);
    ASSERT_EQ(account->completeSignIn(*challenge, account->currentCode(), token), DemoAccount::CodeCheck::accepted);
    const std::optional<QString> ticket = account->issueWebTicket(token, QStringLiteral("/en/support/account/"));
    ASSERT_TRUE(ticket);
    const auto web = account->redeemWebTicket(*ticket);
    ASSERT_TRUE(web);

    // The limit is inclusive: a session whose age equals sessionLifetime still counts, and one
    // second more ends it. Both sessions began at the same clock value, so they end together.
    time += DemoAccount::sessionLifetime;
    EXPECT_TRUE(account->hasSession(token));
    EXPECT_TRUE(account->hasWebSession(web->second));
    time += 1;
    EXPECT_FALSE(account->hasSession(token));
    EXPECT_FALSE(account->hasWebSession(web->second));
    // An expired token must not buy a new ticket either, or it could still open a fresh web
    // session.
    EXPECT_EQ(account->issueWebTicket(token, QStringLiteral("/en/support/account/")), std::nullopt);
}

} // namespace
} // namespace halcyra::demo
