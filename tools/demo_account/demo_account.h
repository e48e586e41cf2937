#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace halcyra::demo {

// The one user of the demo account service and the sessions it has handed out. The password and
// the second-factor secret are chosen at random for every start; nothing is built into the program.
// Request handlers run on the HTTP server's worker threads, so every operation takes a lock.
class DemoAccount {
  public:
    // `baseUrl` is the address the demo server is reached at ("http://127.0.0.1:8080"); account
    // management links point below it.
    static std::unique_ptr<DemoAccount> createRandom(const QString& baseUrl);
    DemoAccount(QString baseUrl, QString username, QString password, QString email, QByteArray totpSecret);

    QString baseUrl() const { return baseUrl_; }
    QString username() const { return username_; }
    QString password() const { return password_; }
    QString email() const { return email_; }
    QString totpSecretBase32() const;
    // The otpauth:// address an authenticator app takes (often as a QR code).
    QString provisioningUri() const;
    // The second-factor code of this moment.
    QString currentCode() const;
    // What the demo server prints when it starts: how to sign in.
    QString startupNotice() const;

    // First step: a new challenge id when user name and password match.
    std::optional<QString> startSignIn(const QString& username, const QString& password);

    enum class CodeCheck { accepted, wrongCode, unknownChallenge };
    // Second step: checks `code` against the current time step and its two neighbours. A challenge
    // allows a few wrong codes, then it is dropped. On success `sessionToken` is the new session.
    CodeCheck completeSignIn(const QString& challengeId, const QString& code, QString& sessionToken);

    // A session lasts 12 hours (a web session as long): the service forgets it then, as a real one
    // does, so that a demo left running keeps no more than a day's sessions.
    static constexpr qint64 sessionLifetime = 12 * 60 * 60;

    // The clock, in seconds since the epoch (the system's; tests set their own).
    void setClock(std::function<qint64()> clock);

    bool hasSession(const QString& token) const;
    void endSession(const QString& token);

    // A single-use ticket for the web pages; none for an unknown session.
    std::optional<QString> issueWebTicket(const QString& token, const QString& targetPath);
    // Redeems a ticket: the target path and a new web session id, or none.
    std::optional<std::pair<QString, QString>> redeemWebTicket(const QString& ticket);
    bool hasWebSession(const QString& id) const;

  private:
    struct Challenge {
        qint64 expiresAt;
        int wrongCodes;
    };
    struct Ticket {
        QString targetPath;
        qint64 expiresAt;
    };

    qint64 now() const;
    // Drops every challenge, ticket and session that has expired. Needs the lock.
    void forgetExpired();

    QString baseUrl_;
    QString username_;
    QString password_;
    QString email_;
    QByteArray totpSecret_;

    mutable std::mutex mutex_;
    std::function<qint64()> clock_;
    QHash<QString, Challenge> challenges_;
    QHash<QString, qint64> sessions_; // token -> when it expires
    QHash<QString, Ticket> tickets_;
    QHash<QString, qint64> webSessions_; // id -> when it expires
};

} // namespace halcyra::demo
