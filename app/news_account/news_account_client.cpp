/*
 * Signs a user in to the account server, keeps the session token in a vault, and restores, ends or
 * uses that session later. Requests go through call(), which turns a JSON answer into text fields
 * or throws. A new token passes through acceptSession(), which tries it on the server before
 * storing it, and later operations get it back from storedToken(). The methods are coroutines that
 * the client may not outlive, so those that go on using it after a wait hold a QPointer and check
 * it first.
 */
#include "news_account/news_account_client.h"

#include "main/app_limits.h"
#include "main/bounded_reply_body.h"
#include "main/reply_deadline.h"
#include "main/reply_deleter.h"
#include "main/server_url.h"
#include "main/trusted_certificate.h"
#include "news_account/news_account_exception.h"
#include "news_account/secure_account_session_vault.h"
#include "news_account/stored_session.h"

#include <QCoro/QCoroNetworkReply>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>
#include <nlohmann/json.hpp>
#include <simdjson.h>

#include <exception>

namespace halcyra {

namespace {

using nlohmann::ordered_json;

// The error code for an answer that cannot be used: no accepted base URL, too large a body, a body
// that is not a JSON object, or a failure that names no code.
const QString unavailable = QStringLiteral("account_unavailable");
// A field missing from the answer reads as empty text, so the two minimum lengths also catch an
// absent token or challenge id.
constexpr qsizetype minimumSessionTokenLength = 48;
constexpr qsizetype minimumChallengeIdLength = 20;

QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// A member value as text: a string unchanged, any other value as its JSON text; none for null.
std::optional<QString> textForm(simdjson::dom::element value) {
    // A number 5 becomes "5", true becomes "true" and a nested object its compact JSON. None for
    // null makes call() leave the field out.
    if (value.is_null())
        return std::nullopt;
    if (value.is_string())
        return fromUtf8(std::string_view(value));
    return QString::fromStdString(simdjson::minify(value));
}

// To be called after a co_await and before the next use of a member. The QPointer has to be made
// before the wait, while `this` is still known to be valid.
void ensureAlive(const QPointer<NewsAccountClient>& client) {
    if (!client)
        throw AccountTransportFailure(QStringLiteral("The account client was closed"), false);
}

} // namespace

NewsAccountClient::NewsAccountClient(const QString& baseUrl, QObject* parent)
    : NewsAccountClient(baseUrl, std::make_unique<SecureAccountSessionVault>(), parent) {}

NewsAccountClient::NewsAccountClient(const QString& baseUrl, std::unique_ptr<AccountSessionVault> vault,
                                     QObject* parent)
    : QObject(parent), vault_(std::move(vault)), network_(new QNetworkAccessManager(this)) {
    TrustedCertificate::applyTo(*network_);
    QString base = baseUrl.trimmed();
    // Paths are appended with their own leading slash, so the base must not end in one. It also
    // gives a base typed with and without a final slash the same text, which storedToken()
    // compares with the stored origin.
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    // A URL that is not accepted leaves baseUrl_ empty: call() then throws account_unavailable and
    // storedToken() finds nothing.
    if (isAcceptableServerUrl(QUrl(base, QUrl::StrictMode)))
        baseUrl_ = base;
}

// Calls still running fail now, while the client is still whole.
NewsAccountClient::~NewsAccountClient() {
    abortReplies(*network_);
}

QString NewsAccountClient::siteLanguage(const QString& uiLanguageCode) {
    // Both "zh-Hans" and "zh-Hant" give "zh"; a language other than Chinese and Japanese, such as
    // "ko", gets the English site.
    if (uiLanguageCode.startsWith(QLatin1String("zh")))
        return QStringLiteral("zh");
    if (uiLanguageCode == QLatin1String("ja"))
        return QStringLiteral("ja");
    return QStringLiteral("en");
}

bool NewsAccountClient::isExchangeUrl(const QString& baseUrl, const QString& url) {
    // The slash that follows the base in the prefix ends the host name, so a longer host that
    // merely begins with the same text does not match. An empty base is refused first, as a bare
    // path would otherwise pass.
    return !baseUrl.isEmpty() &&
           url.startsWith(baseUrl + QStringLiteral("/api/account/web-sso/exchange?ticket="));
}

// The parameters are taken by value because the coroutine outlives the caller's expression;
// references to temporaries would dangle after the first wait. Returns the fields of a successful
// answer, throws NewsAccountException with a code when the server refuses or its answer is
// unusable, and AccountTransportFailure when no complete answer came.
QCoro::Task<NewsAccountClient::Fields> NewsAccountClient::call(QByteArray method, QString path,
                                                               std::optional<QString> bearer,
                                                               std::optional<ordered_json> body) {
    if (baseUrl_.isEmpty())
        throw NewsAccountException(unavailable);

    QNetworkRequest request(QUrl(baseUrl_ + path));
    request.setRawHeader("Accept", "application/json");
    // Set only when a body is given. The logout calls pass an explicit empty object and so carry
    // the header.
    if (body)
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    if (bearer)
        request.setRawHeader("Authorization", "Bearer " + bearer->toUtf8());
    // The token and the password never leave the configured origin: a redirect elsewhere fails the call.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);

    OwnedReply reply;
    // Any method other than "GET" is sent as a POST, with {} when there is no body.
    if (method == "GET") {
        reply.reset(network_->get(request));
    } else {
        const ordered_json payload = body ? *body : ordered_json::object();
        reply.reset(network_->post(request, QByteArray::fromStdString(payload.dump())));
    }

    // The size limit and the deadline are attached before the wait, so that they cover the whole
    // transfer.
    BoundedReplyBody responseBody(reply.get(), limits::accountResponseBytes);
    const ReplyDeadline deadline(reply.get(), timeLimit_);
    QNetworkReply* const finishing = reply.get();
    co_await finishing;

    // These two come before the general network check, so an oversized or late answer is reported
    // as such and not as an unreachable server.
    if (responseBody.exceeded())
        throw NewsAccountException(unavailable);
    if (deadline.expired())
        throw AccountTransportFailure(QStringLiteral("The account server did not answer %1 within %2 ms")
                                          .arg(path)
                                          .arg(timeLimit_.count()),
                                      true);
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const QNetworkReply::NetworkError error = reply->error();
    // Qt numbers the errors that stem from an HTTP status from ContentAccessDenied upwards. A 401
    // therefore goes on to have its body read for the error code, while a connection lost after a
    // 200 status, or a refused redirect, is a transport failure.
    if (!status.isValid() || (error != QNetworkReply::NoError && error < QNetworkReply::ContentAccessDenied))
        throw AccountTransportFailure(QStringLiteral("The account server could not be reached for %1: %2")
                                          .arg(path, reply->errorString()),
                                      false);

    const QByteArray bytes = responseBody.take();
    // The parser owns the memory that `object` points into, so it has to live until the loop below
    // is done.
    simdjson::dom::parser parser;
    simdjson::dom::object object;
    if (parser.parse(simdjson::padded_string(bytes.constData(), size_t(bytes.size())))
            .get_object()
            .get(object))
        throw NewsAccountException(unavailable);

    Fields fields;
    bool okFalse = false;
    // When a key is repeated the last one counts: a later null removes the earlier text, and a
    // later "ok" replaces the earlier verdict.
    for (const auto [key, value] : object) {
        if (key == "ok")
            okFalse = value.is_bool() && !bool(value);
        if (const std::optional<QString> text = textForm(value))
            fields.insert(fromUtf8(key), *text);
        else
            fields.remove(fromUtf8(key));
    }
    // Both the status and the body must agree: 200 with {"ok": false, "error": "x"} throws "x",
    // while 200 without an "ok" member succeeds.
    if (status.toInt() < 400 && !okFalse)
        co_return fields;

    QString code = fields.value(QStringLiteral("error"), unavailable);
    // Only this pair is renamed; a 404 with a different code keeps that code.
    if (status.toInt() == 404 && code == QLatin1String("not_found"))
        code = QStringLiteral("account_endpoint_unavailable");
    throw NewsAccountException(code);
}

// Also serves as the test of a token, as the server refuses the call when it does not accept it.
// Fields the server left out are handed on as empty text.
QCoro::Task<NewsAccountProfile> NewsAccountClient::profile(QString token) {
    auto fetching = call("GET", QStringLiteral("/api/account/player-center/profile"), token, {});
    const Fields fields = co_await std::move(fetching);
    co_return NewsAccountProfile::fromServer(fields.value(QStringLiteral("username")),
                                             fields.value(QStringLiteral("email")));
}

// The common end of both ways to sign in. A failure to load the profile leaves the vault
// untouched, so an earlier stored session survives it.
QCoro::Task<NewsAccountProfile> NewsAccountClient::acceptSession(Fields response) {
    const QString token = response.value(QStringLiteral("session_token"));
    // 47 characters are refused and 48 go on; no request is made for a token that is too short.
    if (token.size() < minimumSessionTokenLength)
        throw NewsAccountException(QStringLiteral("session_invalid"));
    const QPointer<NewsAccountClient> self(this);
    auto loading = profile(token);
    const NewsAccountProfile accepted = co_await std::move(loading);
    ensureAlive(self);
    // Only a token the server has just accepted is kept.
    std::exception_ptr notKept;
    try {
        // The origin is stored beside the token, so that storedToken() can tell which server it
        // belongs to.
        auto writing = vault_->write(StoredSession{baseUrl_, token}.toText());
        co_await std::move(writing);
    } catch (...) {
        notKept = std::current_exception();
    }
    if (notKept) {
        // A session that cannot be kept must not stay open on the server: end it there, without
        // making the caller wait, and report the keychain's failure as it was.
        if (self)
            endServerSession(token);
        std::rethrow_exception(notKept);
    }
    co_return accepted;
}

// Swallows standard exceptions, so acceptSession() can start it and drop the task: a QCoro task
// starts when called and runs on without its handle.
QCoro::Task<> NewsAccountClient::endServerSession(QString token) {
    try {
        auto ending = call("POST", QStringLiteral("/api/account/logout"), token, ordered_json::object());
        co_await std::move(ending);
    } catch (const std::exception&) {
        // Best effort: the session then ends when the server lets it expire.
    }
}

// None covers four cases: nothing stored, text that does not parse, no base URL, and a session of
// another origin. The last keeps one server's token from being sent to another. A failure of the
// vault itself is thrown.
QCoro::Task<std::optional<QString>> NewsAccountClient::storedToken() {
    auto reading = vault_->read();
    const std::optional<QString> stored = co_await std::move(reading);
    const std::optional<StoredSession> session = stored ? StoredSession::fromText(*stored) : std::nullopt;
    if (!session || baseUrl_.isEmpty() || session->origin != baseUrl_)
        co_return std::nullopt;
    co_return session->token;
}

// Gives the profile of the stored session, or none when there is no session for this server or the
// server no longer accepts it.
QCoro::Task<std::optional<NewsAccountProfile>> NewsAccountClient::restore() {
    const QPointer<NewsAccountClient> self(this);
    auto reading = storedToken();
    const std::optional<QString> token = co_await std::move(reading);
    ensureAlive(self);
    if (!token)
        co_return std::nullopt;
    bool rejected = false;
    try {
        auto loading = profile(*token);
        co_return co_await std::move(loading);
    } catch (const NewsAccountException& failure) {
        // Only this code proves the token dead. With any other failure, such as a server that is
        // down for a while, the token stays stored and the caller gets the error.
        if (failure.code() != QLatin1String("authentication_required"))
            throw;
        // C++ does not allow co_await inside a catch block, so the handler only sets a flag and
        // the removal follows after it.
        rejected = true;
    }
    ensureAlive(self);
    if (rejected) {
        auto removing = vault_->remove();
        co_await std::move(removing);
    }
    co_return std::nullopt;
}

QCoro::Task<NewsAccountLoginResult> NewsAccountClient::beginSignIn(QString username, QString password) {
    const QPointer<NewsAccountClient> self(this);
    // Spaces around the user name are dropped; the password is sent exactly as typed.
    ordered_json body{{"username", username.trimmed().toStdString()},
                      {"password", password.toStdString()},
                      {"login_purpose", "WEB_ACCOUNT_2FA"}};
    auto signingIn = call("POST", QStringLiteral("/api/account/login"), {}, std::move(body));
    Fields response = co_await std::move(signingIn);
    ensureAlive(self);
    // The answer holds either a challenge or a session. With a challenge nothing is stored yet,
    // and its id has to come back through completeSignIn() with the user's code.
    if (response.value(QStringLiteral("status")) == QLatin1String("mfa_required")) {
        const QString challengeId = response.value(QStringLiteral("challenge_id"));
        if (challengeId.size() < minimumChallengeIdLength)
            throw NewsAccountException(QStringLiteral("challenge_invalid"));
        co_return NewsAccountLoginResult::challenge(challengeId);
    }
    // Any other status is treated as a session, so an answer without a token ends as
    // session_invalid.
    auto accepting = acceptSession(std::move(response));
    co_return NewsAccountLoginResult::signedIn(co_await std::move(accepting));
}

// The second step of a sign-in that returned a challenge. Its answer carries the session token and
// takes the same path as a sign-in without one.
QCoro::Task<NewsAccountProfile> NewsAccountClient::completeSignIn(QString challengeId, QString code) {
    const QPointer<NewsAccountClient> self(this);
    ordered_json body{{"auth_challenge_id", challengeId.toStdString()}, {"otp_code", code.toStdString()}};
    auto verifying = call("POST", QStringLiteral("/api/account/login/mfa"), {}, std::move(body));
    Fields response = co_await std::move(verifying);
    ensureAlive(self);
    auto accepting = acceptSession(std::move(response));
    co_return co_await std::move(accepting);
}

// Clears the local session first, then calls onCleared, then tells the server, so the user counts
// as signed out here without waiting for the network. onCleared may be empty.
QCoro::Task<> NewsAccountClient::signOut(std::function<void()> onCleared) {
    const QPointer<NewsAccountClient> self(this);
    auto reading = storedToken();
    const std::optional<QString> token = co_await std::move(reading);
    ensureAlive(self);
    if (!token) {
        // Nothing of this server's is kept (a session of another server stays where it is).
        if (onCleared)
            onCleared();
        co_return;
    }
    std::exception_ptr notRemoved;
    try {
        auto removing = vault_->remove();
        co_await std::move(removing);
    } catch (...) {
        // Kept for later because the logout below has to be awaited, which a catch block does not
        // allow.
        notRemoved = std::current_exception();
    }
    ensureAlive(self);
    if (notRemoved) {
        // The session stays in the keychain, so the next start would sign in again with it: it ends
        // on the server all the same, and the caller hears that it could not be removed.
        auto ending = endServerSession(*token);
        co_await std::move(ending);
        // onCleared is not called on this path, since the token is still stored.
        std::rethrow_exception(notRemoved);
    }
    if (onCleared)
        onCleared();
    // The callback is the caller's code and may have deleted the client, so it is checked again
    // before the request.
    ensureAlive(self);
    // Unlike endServerSession(), this passes a failure on. The caller can then get an exception
    // although the token is already removed and onCleared has run.
    auto ending = call("POST", QStringLiteral("/api/account/logout"), *token, ordered_json::object());
    co_await std::move(ending);
}

QCoro::Task<QString> NewsAccountClient::accountManagementTicket(QString uiLanguageCode) {
    const QPointer<NewsAccountClient> self(this);
    auto reading = storedToken();
    const std::optional<QString> token = co_await std::move(reading);
    ensureAlive(self);
    // The same code that restore() takes as the server's refusal of a token, so callers can treat
    // both cases alike.
    if (!token)
        throw NewsAccountException(QStringLiteral("authentication_required"));
    // For "zh-Hant" the target is "/zh/support/account/".
    ordered_json body{
        {"target_path",
         QStringLiteral("/%1/support/account/").arg(siteLanguage(uiLanguageCode)).toStdString()}};
    auto ticketing =
        call("POST", QStringLiteral("/api/account/browser/web-sso/ticket"), *token, std::move(body));
    const Fields response = co_await std::move(ticketing);
    const QString exchangeUrl = response.value(QStringLiteral("exchange_url"));
    // The address comes from the server's answer, so it is handed out only if it is the exchange
    // page under the configured base URL; a missing field is empty and fails here too.
    if (!isExchangeUrl(baseUrl_, exchangeUrl))
        throw NewsAccountException(QStringLiteral("web_sso_invalid"));
    co_return exchangeUrl;
}

} // namespace halcyra
