#pragma once

#include "news_account/account_session_vault.h"

namespace halcyra {

// A vault that keeps the token in memory only, for tests. It can be told to fail like an
// unreachable keychain, and it counts writes so tests can see when a token was stored.
class InMemoryAccountSessionVault : public AccountSessionVault {
  public:
    QCoro::Task<std::optional<QString>> read() override;
    QCoro::Task<> write(QString token) override;
    QCoro::Task<> remove() override;

    std::optional<QString> token() const { return token_; }
    void setToken(std::optional<QString> token) { token_ = std::move(token); }
    int writes() const { return writes_; }
    int removals() const { return removals_; }
    void setUnavailable(bool unavailable) { unavailable_ = unavailable; }
    // remove() fails as a keychain that refuses to delete the item does; reading and writing work.
    void setRemovalRefused(bool refused) { removalRefused_ = refused; }

  private:
    void failIfUnavailable() const;

    std::optional<QString> token_;
    int writes_ = 0;
    int removals_ = 0;
    bool unavailable_ = false;
    bool removalRefused_ = false;
};

} // namespace halcyra
