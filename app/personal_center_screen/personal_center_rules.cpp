/*
 * Holds the decisions of the account page as functions that keep no state: which input may be
 * sent, which entries are listed, which page address is opened and which text key explains a
 * failure. The screen calls them and turns the returned keys into text.
 */
#include "personal_center_screen/personal_center_rules.h"

#include "news_account/account_session_vault.h"
#include "news_account/news_account_client.h"
#include "news_account/news_account_exception.h"

#include <QLocale>

namespace halcyra {

// Trimming serves the test alone; the screen passes the name on as typed.
bool canSignIn(const QString& userName, const QString& password) {
    return !userName.trimmed().isEmpty() && !password.isEmpty();
}

bool codeConfirmEnabled(const QString& code) {
    return code.size() == 6;
}

// Stricter than codeConfirmEnabled: for 12a456 that one is true and this one false, so the button
// can be pressed but nothing is sent.
bool isVerificationCode(const QString& code) {
    if (code.size() != 6)
        return false;
    for (const QChar c : code)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

QString avatarInitial(const QString& username) {
    if (username.isEmpty())
        return QString(QChar(avatarPlaceholder));
    // A character beyond the 16-bit range takes two UTF-16 units, and cutting between them would
    // leave half a character. A lone surrogate counts as one unit.
    const qsizetype length =
        username.size() > 1 && username.at(0).isHighSurrogate() && username.at(1).isLowSurrogate() ? 2 : 1;
    // Upper-cased the same way in every UI language (no Turkish dotted I, for instance).
    return QLocale::c().toUpper(username.left(length));
}

QString accountPageUrl(const QString& baseUrl, const QString& uiLanguage, AccountPage page) {
    // The slash is added here, so a base address that ends in one would give two in a row.
    const QString site = baseUrl + u'/' + NewsAccountClient::siteLanguage(uiLanguage);
    switch (page) {
    case AccountPage::registration:
        return site + QStringLiteral("/register/");
    case AccountPage::forgotPassword:
        return site + QStringLiteral("/support/account/?view=forgot-password");
    case AccountPage::forgotUsername:
        return site + QStringLiteral("/support/account/?view=forgot-username");
    case AccountPage::emergency:
        return site + QStringLiteral("/support/account/?view=emergency");
    }
    // Reached only by a value outside the enumeration.
    return {};
}

QList<PersonalCenterEntry> personalCenterEntries(bool signedIn) {
    // These five do not depend on signing in. The preferences and personalizedNews entries share
    // one action, and privacy has none, which the screen reports as not enabled.
    QList<PersonalCenterEntry> entries{
        {QStringLiteral("saved"), false, QStringLiteral("bookmark_border"), {}, QStringLiteral("saved")},
        {QStringLiteral("events"), true, QStringLiteral("timeline"), {}, QStringLiteral("events")},
        {QStringLiteral("preferences"), true, QStringLiteral("filter_list"), {}, QStringLiteral("settings")},
        {QStringLiteral("personalizedNews"),
         false,
         QStringLiteral("settings"),
         {},
         QStringLiteral("settings")},
        {QStringLiteral("privacy"), true, QStringLiteral("lock"), QStringLiteral("privacyNote"), {}},
    };
    if (signedIn) {
        entries.append({QStringLiteral("manage"),
                        true,
                        QStringLiteral("manage_accounts"),
                        {},
                        QStringLiteral("manage")});
        entries.append(
            {QStringLiteral("logout"), true, QStringLiteral("logout"), {}, QStringLiteral("logout")});
    }
    return entries;
}

// Rethrows the stored exception to sort it by type. A null pointer throws nothing and ends at the
// last return, as do unknown exceptions.
QString accountFailureKey(const std::exception_ptr& failure, const QString& refusedKey) {
    try {
        if (failure)
            std::rethrow_exception(failure);
    } catch (const NewsAccountException& refusal) {
        // A refusal with one of these codes says nothing about what the user typed, so it must not
        // blame the name, password or code.
        static const QStringList outOfOrder{QStringLiteral("account_unavailable"),
                                            QStringLiteral("account_endpoint_unavailable")};
        if (!outOfOrder.contains(refusal.code()))
            return refusedKey;
    } catch (const AccountTransportFailure&) {
        return QStringLiteral("accountUnreachable");
    } catch (const AccountSessionVaultError&) {
        return QStringLiteral("sessionNotKept");
    } catch (...) {
    }
    return QStringLiteral("accountUnavailable");
}

} // namespace halcyra
