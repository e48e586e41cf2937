#include "news_account/account_session_vault.h"
#include "news_account/news_account_exception.h"
#include "personal_center_screen/personal_center_rules.h"

#include <gtest/gtest.h>

namespace halcyra {
namespace {

// Only the server's refusal means the name, password or code was wrong.
TEST(PersonalCenterRules, AFailedStepSaysWhatFailed) {
    struct Row {
        const char* name;
        std::exception_ptr failure;
        const char* key;
    };
    const Row rows[] = {
        {"refused", std::make_exception_ptr(NewsAccountException(u"invalid_credentials"_qs)), "refused"},
        {"refused for another reason", std::make_exception_ptr(NewsAccountException(u"rate_limited"_qs)),
         "refused"},
        {"no server, or a reply that is not the service's",
         std::make_exception_ptr(NewsAccountException(u"account_unavailable"_qs)), "accountUnavailable"},
        {"no account service at that address",
         std::make_exception_ptr(NewsAccountException(u"account_endpoint_unavailable"_qs)), "accountUnavailable"},
        {"unreachable", std::make_exception_ptr(AccountTransportFailure(u"refused"_qs, false)), "accountUnreachable"},
        {"too slow", std::make_exception_ptr(AccountTransportFailure(u"late"_qs, true)), "accountUnreachable"},
        {"keychain", std::make_exception_ptr(AccountSessionVaultError("locked")), "sessionNotKept"},
        {"anything else", std::make_exception_ptr(std::runtime_error("?")), "accountUnavailable"},
        {"nothing", nullptr, "accountUnavailable"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(accountFailureKey(row.failure, u"refused"_qs), QLatin1String(row.key)) << row.name;
}

TEST(PersonalCenterRules, SignInNeedsANameAndAPassword) {
    struct Row {
        const char* name;
        QString user;
        QString password;
        bool sends;
    };
    const Row rows[] = {
        {"empty name", u""_qs, u"secret"_qs, false},
        {"name of blanks only", u" \t "_qs, u"secret"_qs, false},
        {"empty password", u"demo"_qs, u""_qs, false},
        {"name with blanks around it", u"  demo "_qs, u"secret"_qs, true},
        {"password of one blank is a password", u"demo"_qs, u" "_qs, true},
    };
    for (const Row& row : rows)
        EXPECT_EQ(canSignIn(row.user, row.password), row.sends) << row.name;
}

// The button follows the length alone; what is sent must be six ASCII digits.
TEST(PersonalCenterRules, CodeEnablesAtSixCharactersAndSendsOnlySixAsciiDigits) {
    struct Row {
        const char* name;
        QString code;
        bool enabled;
        bool sent;
    };
    const Row rows[] = {
        {"six digits", u"042917"_qs, true, true},
        {"a letter among six", u"04291a"_qs, true, false},
        {"a blank among six", u" 42917"_qs, true, false},
        {"Arabic-Indic digits", u"\u0660\u0661\u0662\u0663\u0664\u0665"_qs, true, false},
        {"full-width digits", u"\uFF11\uFF12\uFF13\uFF14\uFF15\uFF16"_qs, true, false},
        {"five digits", u"04291"_qs, false, false},
        {"seven digits", u"0429171"_qs, false, false},
        {"empty", u""_qs, false, false},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(codeConfirmEnabled(row.code), row.enabled) << row.name;
        EXPECT_EQ(isVerificationCode(row.code), row.sent) << row.name;
    }
}

TEST(PersonalCenterRules, AvatarInitial) {
    struct Row {
        QString username;
        QString initial;
    };
    const Row rows[] = {
        {u"demo"_qs, u"D"_qs},
        {u"\u00e9mile"_qs, u"\u00c9"_qs},
        {u"ivan"_qs, u"I"_qs}, // the same in a Turkish UI: no dotted capital
        {u"李雷"_qs, u"李"_qs},
        {u"\U0001F600 smile"_qs, u"\U0001F600"_qs}, // a whole code point, not half of it
        {u"7even"_qs, u"7"_qs},
        {u""_qs, QString(QChar(avatarPlaceholder))},
    };
    for (const Row& row : rows)
        EXPECT_EQ(avatarInitial(row.username), row.initial) << qPrintable(row.username);
}

TEST(PersonalCenterRules, AccountPagesUseTheSiteLanguageOfTheUi) {
    const QString base = u"https://account.example"_qs;
    struct Row {
        const char* uiLanguage;
        AccountPage page;
        QString url;
    };
    const Row rows[] = {
        {"zh-Hans", AccountPage::registration, base + u"/zh/register/"_qs},
        {"zh-Hant", AccountPage::forgotPassword, base + u"/zh/support/account/?view=forgot-password"_qs},
        {"ja", AccountPage::forgotUsername, base + u"/ja/support/account/?view=forgot-username"_qs},
        {"ko", AccountPage::emergency, base + u"/en/support/account/?view=emergency"_qs},
        {"th", AccountPage::registration, base + u"/en/register/"_qs},
        {"fr", AccountPage::registration, base + u"/en/register/"_qs},
        {"de", AccountPage::forgotPassword, base + u"/en/support/account/?view=forgot-password"_qs},
        {"en", AccountPage::registration, base + u"/en/register/"_qs},
    };
    for (const Row& row : rows)
        EXPECT_EQ(accountPageUrl(base, QString::fromLatin1(row.uiLanguage), row.page), row.url)
            << row.uiLanguage;
}

TEST(PersonalCenterRules, EntriesInOrderAndTheAccountOnesOnlyWhenSignedIn) {
    const auto keysAndActions = [](bool signedIn) {
        QStringList shown;
        for (const PersonalCenterEntry& entry : personalCenterEntries(signedIn))
            shown.append(entry.key + u':' + entry.action);
        return shown;
    };
    const QStringList always{u"saved:saved"_qs, u"events:events"_qs, u"preferences:settings"_qs,
                             u"personalizedNews:settings"_qs, u"privacy:"_qs};
    EXPECT_EQ(keysAndActions(false), always);
    EXPECT_EQ(keysAndActions(true), (always + QStringList{u"manage:manage"_qs, u"logout:logout"_qs}));
    EXPECT_EQ(personalCenterEntries(false).at(4).subtitleKey, u"privacyNote"_qs);
}

} // namespace
} // namespace halcyra
