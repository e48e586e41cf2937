#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>
#include <stdexcept>

namespace halcyra {

// The keychain (or whatever holds the session) could not be used: nothing was read, stored or removed.
class AccountSessionVaultError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Keeps the one secret of the account client, the session token. Every operation completes
// asynchronously and fails with AccountSessionVaultError when the underlying store is unusable.
class AccountSessionVault {
  public:
    virtual ~AccountSessionVault() = default;

    // The stored token, or none when nothing is stored.
    virtual QCoro::Task<std::optional<QString>> read() = 0;
    // Stores `token`, replacing any earlier one.
    virtual QCoro::Task<> write(QString token) = 0;
    // Removes the stored token; removing nothing succeeds.
    virtual QCoro::Task<> remove() = 0;
};

} // namespace halcyra
