#pragma once

#include "news_account/account_session_vault.h"

namespace halcyra {

// The session vault in the system keychain (QtKeychain: Secret Service on Linux). The token is kept
// under the key "halcyra_news_account_session" of the application's service name. It is never
// written anywhere else: when no keychain is reachable every operation fails with
// AccountSessionVaultError and the session is simply not kept.
class SecureAccountSessionVault : public AccountSessionVault {
  public:
    static constexpr const char* key = "halcyra_news_account_session";
    static constexpr const char* defaultService = "net.halcyra.news";

    explicit SecureAccountSessionVault(QString service = QString::fromLatin1(defaultService))
        : service_(std::move(service)) {}

    QCoro::Task<std::optional<QString>> read() override;
    QCoro::Task<> write(QString token) override;
    QCoro::Task<> remove() override;

  private:
    QString service_;
};

} // namespace halcyra
