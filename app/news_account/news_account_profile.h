#pragma once

#include <QString>

namespace halcyra {

// What the personal center shows of a signed-in account.
struct NewsAccountProfile {
    QString username;
    QString maskedEmail;

    // Builds the profile from the server's "username" and unmasked "email".
    static NewsAccountProfile fromServer(const QString& username, const QString& email);

    // The first character of `email`, "***", then everything from the first at sign on; empty when
    // there is no at sign or the first one is the first or the last character.
    static QString maskEmail(const QString& email);

    bool operator==(const NewsAccountProfile&) const = default;
};

} // namespace halcyra
