#pragma once

#include <QString>

#include <optional>

namespace halcyra {

// What the keychain keeps of a session: its token and the base URL of the account server that issued
// it. The token is only ever sent to that server, and only that server's answer may remove it: a
// client pointed at another server (another --account-server) neither sends nor deletes it.
struct StoredSession {
    QString origin; // the issuing server's base URL, as NewsAccountClient::baseUrl() gives it
    QString token;

    // {"origin": …, "token": …}
    QString toText() const;
    // The session a stored text holds. A text of any other form, such as a bare token kept by an
    // earlier version that did not record its server, gives none: its server is unknown.
    static std::optional<StoredSession> fromText(const QString& text);
};

} // namespace halcyra
