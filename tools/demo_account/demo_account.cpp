/*
 * Keeps one account in memory and leads a client through its sign-in: a matching password yields a
 * challenge, a valid code turns the challenge into a session token, and a session can issue a
 * ticket that is exchanged for a web session. Each of these is a random id in its own hash with an
 * expiry time. One mutex guards the hashes; forgetExpired() clears old entries whenever a new one
 * is about to be added, so lookups in between check the expiry themselves.
 */
#include "tools/demo_account/demo_account.h"

#include "tools/demo_account/totp.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <QUrl>

namespace halcyra::demo {

namespace {

// Lifetimes are in seconds, the unit of now().
constexpr qint64 challengeLifetime = 300;
constexpr qint64 ticketLifetime = 60;
// The fifth wrong code drops the challenge, so the password step has to be repeated.
constexpr int allowedWrongCodes = 5;

QByteArray randomBytes(int count) {
    // bounded() excludes its upper limit, so each byte is drawn from 0 to 255.
    QByteArray bytes(count, '\0');
    for (char& byte : bytes)
        byte = char(QRandomGenerator::system()->bounded(256));
    return bytes;
}

// An unguessable identifier: `bytes` random bytes in URL-safe base64 (4 characters per 3 bytes).
QString randomId(int bytes) {
    // The URL-safe alphabet lets an id stand unescaped in a query or a cookie. 24 bytes give 32
    // characters, 48 bytes give 64.
    return QString::fromLatin1(
        randomBytes(bytes).toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

QString randomPassword() {
    // Leaves out i, l, o, I, O, 0 and 1, which are easily misread when the password is copied from
    // the terminal.
    static const QString alphabet = QStringLiteral("abcdefghjkmnpqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789");
    QString password;
    for (int i = 0; i < 16; ++i)
        password += alphabet.at(QRandomGenerator::system()->bounded(int(alphabet.size())));
    return password;
}

// Compares without stopping at the first difference, so timing tells nothing about the secret.
bool sameSecret(const QString& given, const QString& expected) {
    const QByteArray a = given.toUtf8();
    const QByteArray b = expected.toUtf8();
    // Starts non-zero when the lengths differ: "ab" against "abc" gives 2 ^ 3 = 1. The loop
    // follows the expected length and reads 0 past the end of a shorter input, so its length
    // decides nothing about the number of rounds.
    unsigned difference = unsigned(a.size() ^ b.size());
    for (qsizetype i = 0; i < b.size(); ++i)
        difference |= unsigned(quint8(b.at(i)) ^ quint8(i < a.size() ? a.at(i) : 0));
    return difference == 0;
}

} // namespace

std::unique_ptr<DemoAccount> DemoAccount::createRandom(const QString& baseUrl) {
    return std::make_unique<DemoAccount>(baseUrl, QStringLiteral("demo"), randomPassword(),
                                         QStringLiteral("demo@example.com"), randomBytes(20));
}

DemoAccount::DemoAccount(QString baseUrl, QString username, QString password, QString email,
                         QByteArray totpSecret)
    : baseUrl_(std::move(baseUrl)), username_(std::move(username)), password_(std::move(password)),
      email_(std::move(email)), totpSecret_(std::move(totpSecret)) {
    while (baseUrl_.endsWith(QLatin1Char('/')))
        baseUrl_.chop(1);
}

QString DemoAccount::totpSecretBase32() const {
    return base32Encode(totpSecret_);
}

QString DemoAccount::provisioningUri() const {
    const QString label =
        QString::fromLatin1(QUrl::toPercentEncoding(QStringLiteral("HALCYRA Demo:") + username_));
    // One arg() call fills both markers, so the percent escapes in the label are not taken for
    // markers. The %20 in the issuer stays as it is, because the two values go to the
    // lowest-numbered markers, %1 and %2.
    return QStringLiteral(
               "otpauth://totp/%1?secret=%2&issuer=HALCYRA%20Demo&algorithm=SHA1&digits=6&period=30")
        .arg(label, totpSecretBase32());
}

QString DemoAccount::currentCode() const {
    return totpCode(totpSecret_, now());
}

QString DemoAccount::startupNotice() const {
    return QStringLiteral("Demo account service (sample account) at %1\n"
                          "  user name:  %2\n"
                          "  password:   %3\n"
                          "  second factor: a 6-digit time-based code (30 s, SHA-1) from the secret\n"
                          "    %4\n"
                          "  add it to an authenticator app with\n"
                          "    %5\n"
                          "  or print the current code with: oathtool --totp -b %4\n"
                          "The password and the secret are new on every start.\n")
        .arg(baseUrl_, username_, password_, totpSecretBase32(), provisioningUri());
}

qint64 DemoAccount::now() const {
    // Takes no lock: the sign-in, ticket and session methods call it with mutex_ held, and a
    // std::mutex must not be locked twice by one thread.
    return clock_ ? clock_() : QDateTime::currentSecsSinceEpoch();
}

void DemoAccount::setClock(std::function<qint64()> clock) {
    std::lock_guard lock(mutex_);
    clock_ = std::move(clock);
}

void DemoAccount::forgetExpired() {
    const qint64 time = now();
    // An entry is still good in the very second it expires, which matches the >= in hasSession()
    // and hasWebSession().
    challenges_.removeIf([time](const auto& entry) { return entry.value().expiresAt < time; });
    tickets_.removeIf([time](const auto& entry) { return entry.value().expiresAt < time; });
    sessions_.removeIf([time](const auto& entry) { return entry.value() < time; });
    webSessions_.removeIf([time](const auto& entry) { return entry.value() < time; });
}

std::optional<QString> DemoAccount::startSignIn(const QString& username, const QString& password) {
    // The password is compared first, so that its full comparison also runs for a wrong user name.
    const bool match = sameSecret(password, password_) && username == username_;
    if (!match)
        return std::nullopt;
    const QString id = randomId(24);
    std::lock_guard lock(mutex_);
    forgetExpired();
    challenges_.insert(id, {now() + challengeLifetime, 0});
    return id;
}

DemoAccount::CodeCheck DemoAccount::completeSignIn(const QString& challengeId, const QString& code,
                                                   QString& sessionToken) {
    std::lock_guard lock(mutex_);
    const auto challenge = challenges_.find(challengeId);
    if (challenge == challenges_.end() || challenge->expiresAt < now()) {
        // Drops an expired challenge; for an unknown id this does nothing.
        challenges_.remove(challengeId);
        return CodeCheck::unknownChallenge;
    }
    const qint64 time = now();
    bool valid = false;
    // Covers the 30-second step before and after the current one: at time 100 the codes for 70,
    // 100 and 130 are accepted, steps 2, 3 and 4. With valid on the right of ||, all three
    // comparisons run even after a match.
    for (const qint64 drift : {-30, 0, 30})
        valid = sameSecret(code, totpCode(totpSecret_, time + drift)) || valid;
    if (!valid) {
        // The fifth wrong code still returns wrongCode; a further try finds no challenge and
        // returns unknownChallenge.
        if (++challenge->wrongCodes >= allowedWrongCodes)
            challenges_.erase(challenge);
        return CodeCheck::wrongCode;
    }
    // A challenge yields one session at most. It is erased before forgetExpired(), which may
    // change the hash and invalidate the iterator.
    challenges_.erase(challenge);
    sessionToken = randomId(48);
    forgetExpired();
    sessions_.insert(sessionToken, time + sessionLifetime);
    return CodeCheck::accepted;
}

bool DemoAccount::hasSession(const QString& token) const {
    std::lock_guard lock(mutex_);
    const auto found = sessions_.constFind(token);
    // An expired token can still be in the hash, since it stays until the next forgetExpired().
    return found != sessions_.constEnd() && *found >= now();
}

void DemoAccount::endSession(const QString& token) {
    std::lock_guard lock(mutex_);
    sessions_.remove(token);
}

std::optional<QString> DemoAccount::issueWebTicket(const QString& token, const QString& targetPath) {
    std::lock_guard lock(mutex_);
    forgetExpired();
    // Presence is enough here, because expired sessions have just been removed.
    if (!sessions_.contains(token))
        return std::nullopt;
    const QString ticket = randomId(24);
    tickets_.insert(ticket, {targetPath, now() + ticketLifetime});
    return ticket;
}

std::optional<std::pair<QString, QString>> DemoAccount::redeemWebTicket(const QString& ticket) {
    std::lock_guard lock(mutex_);
    const auto found = tickets_.find(ticket);
    if (found == tickets_.end())
        return std::nullopt;
    // Copied before the erase ends the entry's life. The erase comes before the expiry check, so a
    // late attempt uses the ticket up as well.
    const Ticket redeemed = *found;
    tickets_.erase(found);
    if (redeemed.expiresAt < now())
        return std::nullopt;
    const QString webSession = randomId(24);
    forgetExpired();
    // The web session gets a full lifetime of its own, counted from the redemption and not from
    // the sign-in.
    webSessions_.insert(webSession, now() + sessionLifetime);
    return std::pair{redeemed.targetPath, webSession};
}

bool DemoAccount::hasWebSession(const QString& id) const {
    std::lock_guard lock(mutex_);
    const auto found = webSessions_.constFind(id);
    return found != webSessions_.constEnd() && *found >= now();
}

} // namespace halcyra::demo
