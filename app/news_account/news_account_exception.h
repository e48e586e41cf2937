#pragma once

#include <QString>

#include <stdexcept>

namespace halcyra {

// A failure the account server reported, or a response the client could not use. The code is a
// snake-case text such as "account_unavailable" or the server's own "error" value.
class NewsAccountException : public std::runtime_error {
  public:
    explicit NewsAccountException(const QString& code)
        : std::runtime_error(code.toStdString()), code_(code) {}
    QString code() const { return code_; }

  private:
    QString code_;
};

// The account server could not be reached, the connection failed, or the exchange ran past its time
// limit. Kept apart from NewsAccountException: no response was read at all.
class AccountTransportFailure : public std::runtime_error {
  public:
    AccountTransportFailure(const QString& message, bool timedOut)
        : std::runtime_error(message.toStdString()), timedOut_(timedOut) {}
    bool timedOut() const { return timedOut_; }

  private:
    bool timedOut_;
};

} // namespace halcyra
