#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace halcyra::demo {

// Time-based one-time password (RFC 6238 over RFC 4226 HOTP, HMAC-SHA1): the code for the time step
// holding `unixSeconds`, left-padded with zeros to `digits` digits.
QString totpCode(const QByteArray& secret, qint64 unixSeconds, int digits = 6, int periodSeconds = 30);

// RFC 4648 base32 without padding, the form authenticator apps accept for a secret.
QString base32Encode(const QByteArray& data);
// The data of a base32 text as base32Encode writes it (either case); none for any other character.
std::optional<QByteArray> base32Decode(const QString& text);

} // namespace halcyra::demo
