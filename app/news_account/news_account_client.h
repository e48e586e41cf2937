#pragma once

// The account server client. Failures are exceptions:
//  - NewsAccountException with a snake-case code for everything the server reported or answered
//    unreadably (and for a missing or unusable base URL: "account_unavailable");
//  - AccountTransportFailure when no response arrived (connection, TLS, the 12-second limit);
//  - AccountSessionVaultError when the keychain holding the session cannot be used.
// No message ever carries a token, password or code. Requests follow redirects only within the
// configured origin, and a response body larger than limits::accountResponseBytes is refused. The
// kept session records the server that issued it (StoredSession): a client of another server neither
// sends it nor removes it.

#include "news_account/account_session_vault.h"
#include "news_account/news_account_login_result.h"
#include "news_account/news_account_profile.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QObject>
#include <QString>
#include <nlohmann/json_fwd.hpp>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QNetworkAccessManager;

namespace halcyra {

class NewsAccountClient : public QObject {
    Q_OBJECT
  public:
    static constexpr std::chrono::milliseconds defaultTimeLimit{12000};

    // `baseUrl` is the account server's deployment setting ("https://" + host, no trailing slash).
    // An empty or unacceptable one (see isAcceptableServerUrl) leaves the account service unavailable.
    // The session is kept in the system keychain.
    explicit NewsAccountClient(const QString& baseUrl, QObject* parent = nullptr);
    NewsAccountClient(const QString& baseUrl, std::unique_ptr<AccountSessionVault> vault,
                      QObject* parent = nullptr);
    ~NewsAccountClient() override;

    // The base URL requests go to; empty when the account service is unavailable.
    QString baseUrl() const { return baseUrl_; }

    // The language of the account web pages for a UI language code: "zh", "ja" or "en".
    static QString siteLanguage(const QString& uiLanguageCode);

    // Whether `url` is a web sign-in link of the server at `baseUrl`: it must begin with the base URL
    // followed by "/api/account/web-sso/exchange?ticket=".
    static bool isExchangeUrl(const QString& baseUrl, const QString& url);

    // Time limit of one whole exchange, from sending to the last byte of the body.
    void setTimeLimit(std::chrono::milliseconds limit) { timeLimit_ = limit; }

    // The profile of the stored session; none when nothing is stored or the server rejected it.
    QCoro::Task<std::optional<NewsAccountProfile>> restore();
    QCoro::Task<NewsAccountLoginResult> beginSignIn(QString username, QString password);
    QCoro::Task<NewsAccountProfile> completeSignIn(QString challengeId, QString code);
    // Forgets the local session, calls `onCleared`, then tells the server. When the keychain cannot
    // remove the session, the server is told all the same, `onCleared` is not called, and the
    // keychain's AccountSessionVaultError is thrown.
    QCoro::Task<> signOut(std::function<void()> onCleared = {});
    // A single-use link that opens the account management pages already signed in.
    QCoro::Task<QString> accountManagementTicket(QString uiLanguageCode);

  private:
    // The top-level members of a response object as text (JSON null members are left out).
    using Fields = QHash<QString, QString>;

    QCoro::Task<Fields> call(QByteArray method, QString path, std::optional<QString> bearer,
                             std::optional<nlohmann::ordered_json> body);
    QCoro::Task<NewsAccountProfile> profile(QString token);
    // The stored session's token when this client's server issued it; none otherwise.
    QCoro::Task<std::optional<QString>> storedToken();
    QCoro::Task<NewsAccountProfile> acceptSession(Fields response);
    // Signs `token` out on the server, ignoring any failure; started without being waited for.
    QCoro::Task<> endServerSession(QString token);

    QString baseUrl_;
    std::unique_ptr<AccountSessionVault> vault_;
    QNetworkAccessManager* network_;
    std::chrono::milliseconds timeLimit_ = defaultTimeLimit;
};

} // namespace halcyra
