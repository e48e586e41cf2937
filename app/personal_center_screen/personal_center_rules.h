#pragma once

// The rules that decide what the personal center shows and sends, apart from the screen so that each
// is tested on its own.

#include <QList>
#include <QString>

#include <exception>

namespace halcyra {

// Whether pressing sign-in sends anything: the user name holds more than blanks and the password
// is not empty (it is sent exactly as typed, blanks included).
bool canSignIn(const QString& userName, const QString& password);

// The confirm button is enabled while the code field holds exactly six characters, whatever they are.
bool codeConfirmEnabled(const QString& code);
// What the confirm button sends: exactly six ASCII digits (other scripts' digits do not count).
bool isVerificationCode(const QString& code);

// The letter of the avatar: the first character of the user name (a whole code point) upper-cased,
// or avatarPlaceholder for an empty name.
QString avatarInitial(const QString& username);
inline constexpr char16_t avatarPlaceholder = u'H';

// The copy key of what a failed sign-in step says. Only a refusal by the account server means the
// name, the password or the code was wrong (`refusedKey`); a server that cannot be reached says so
// ("accountUnreachable"), a session the keychain could not keep says so ("sessionNotKept"), and no
// server, a server out of order or any other failure is "accountUnavailable".
QString accountFailureKey(const std::exception_ptr& failure, const QString& refusedKey);

// The account server's web pages the personal center opens.
enum class AccountPage { registration, forgotPassword, forgotUsername, emergency };

// The address of `page` on the account server at `baseUrl`, in the site language of the UI
// language `uiLanguage` (NewsAccountClient::siteLanguage).
QString accountPageUrl(const QString& baseUrl, const QString& uiLanguage, AccountPage page);

// One entry of the list below the form or the profile.
struct PersonalCenterEntry {
    QString key;         // its title's text key
    bool copyTable;      // the key is the copy table's (else the main catalogue's)
    QString icon;        // outlined icon name
    QString subtitleKey; // main catalogue key of its subtitle, or empty
    QString action; // what a press does ("saved", "events", "settings", "manage", "logout"); empty: nothing

    bool operator==(const PersonalCenterEntry&) const = default;
};

// The entries in the order shown: saved stories, followed events, the two settings shortcuts and
// the privacy note; when signed in also account management and sign-out.
QList<PersonalCenterEntry> personalCenterEntries(bool signedIn);

} // namespace halcyra
