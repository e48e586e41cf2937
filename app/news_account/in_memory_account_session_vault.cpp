#include "news_account/in_memory_account_session_vault.h"

namespace halcyra {

void InMemoryAccountSessionVault::failIfUnavailable() const {
    if (unavailable_)
        throw AccountSessionVaultError("The session store is not available");
}

QCoro::Task<std::optional<QString>> InMemoryAccountSessionVault::read() {
    failIfUnavailable();
    // QCoro moves from any lvalue given to co_return: hand it a copy, not the member.
    std::optional<QString> stored = token_;
    co_return stored;
}

QCoro::Task<> InMemoryAccountSessionVault::write(QString token) {
    failIfUnavailable();
    token_ = std::move(token);
    ++writes_;
    co_return;
}

QCoro::Task<> InMemoryAccountSessionVault::remove() {
    failIfUnavailable();
    if (removalRefused_)
        throw AccountSessionVaultError("The session store did not remove the session");
    token_.reset();
    ++removals_;
    co_return;
}

} // namespace halcyra
