/*
 * Translates HTTP requests into calls on DemoAccount and their results into JSON replies, pages
 * and redirects. A client posts its password, then the challenge id with a code, and sends the
 * resulting token as a bearer header. With that token it can fetch an exchange address; opening it
 * in a browser sets a cookie and redirects to the support page. The routes keep no state of their
 * own, and their order of registration matters because the catch-all patterns overlap the specific
 * ones.
 */
#include "tools/demo_account/demo_account_routes.h"

#include "tools/demo_account/demo_account.h"

#include <httplib.h>
#include <nlohmann/json.hpp>
#include <simdjson.h>

#include <QRegularExpression>

#include <optional>

namespace halcyra::demo {

namespace {

using nlohmann::ordered_json;

// ordered_json writes members in the order they are listed, so replies read as they do in the
// code.
void replyJson(httplib::Response& response, int status, const ordered_json& body) {
    response.status = status;
    response.set_content(body.dump(), "application/json; charset=utf-8");
}

// Gives failures one shape, for example {"ok":false,"error":"otp_invalid"}, so that a client can
// branch on the code.
void replyError(httplib::Response& response, int status, const char* code) {
    replyJson(response, status, ordered_json{{"ok", false}, {"error", code}});
}

// The text members of a JSON object body; none when the body is not a JSON object.
std::optional<QHash<QString, QString>> textMembers(const std::string& body) {
    // The parser owns the parsed document and the text views point into it, so the members are
    // copied into QStrings before it goes out of scope.
    simdjson::dom::parser parser;
    const simdjson::padded_string padded(body);
    simdjson::dom::object object;
    // get() returns an error code, where zero means success. A syntax error and a valid document
    // of another kind, such as an array, both end here.
    if (parser.parse(padded).get_object().get(object))
        return std::nullopt;
    QHash<QString, QString> members;
    for (const auto [key, value] : object) {
        std::string_view text;
        // Members that are not strings are skipped: {"username":"demo","password":5} yields just
        // the user name, and the password later reads as empty. When a name occurs twice, the
        // later value replaces the earlier.
        if (!value.get_string().get(text))
            members.insert(QString::fromUtf8(key.data(), qsizetype(key.size())),
                           QString::fromUtf8(text.data(), qsizetype(text.size())));
    }
    return members;
}

// The session token of an "Authorization: Bearer …" header, or empty.
QString bearerToken(const httplib::Request& request) {
    const std::string header = request.get_header_value("Authorization");
    const std::string prefix = "Bearer ";
    // Searching backwards from position 0 can match at the very start only, which makes this a
    // prefix test. It is case-sensitive, so "bearer abc" gives an empty token.
    return header.rfind(prefix, 0) == 0 ? QString::fromStdString(header.substr(prefix.size())) : QString();
}

// The value of cookie `name`, or empty.
QString cookie(const httplib::Request& request, const QString& name) {
    const QString header = QString::fromStdString(request.get_header_value("Cookie"));
    // Browsers send all cookies in one header, as in "a=1; halcyra_demo_web=xyz"; trimming removes
    // the space after each semicolon.
    for (const QString& part : header.split(QLatin1Char(';'))) {
        const QString pair = part.trimmed();
        // The equals sign is part of the test, so a cookie whose name merely begins with this one
        // does not match.
        if (pair.startsWith(name + QLatin1Char('=')))
            return pair.mid(name.size() + 1);
    }
    return {};
}

// Set by the exchange route and read by the support page, which must agree on the name.
const QString webSessionCookie = QStringLiteral("halcyra_demo_web");

// Title and text are escaped here, so callers pass plain text. The language is inserted as it
// stands and has to be a literal or the zh, ja or en matched by a route. A single arg() call keeps
// percent signs in the values from being read as markers.
void replyPage(httplib::Response& response, int status, const std::string& language, const QString& title,
               const QString& text) {
    const QString html =
        QStringLiteral("<!DOCTYPE html><html lang=\"%1\"><head><meta charset=\"utf-8\">"
                       "<title>%2</title></head><body><h1>%2</h1><p>%3</p>"
                       "<p><small>HALCYRA demo account service: sample pages.</small></p>"
                       "</body></html>")
            .arg(QString::fromStdString(language), title.toHtmlEscaped(), text.toHtmlEscaped());
    response.status = status;
    response.set_content(html.toStdString(), "text/html; charset=utf-8");
}

QString supportText(const std::string& view) {
    if (view == "forgot-password")
        return QStringLiteral("The demo account's password is printed by the demo server when it starts.");
    if (view == "forgot-username")
        return QStringLiteral("The demo account's user name is \"demo\".");
    if (view == "emergency")
        return QStringLiteral("Restart the demo server to get a new second-factor secret.");
    // Also the answer when the view parameter is absent or has another value.
    return QStringLiteral("Help with your account.");
}

} // namespace

// The handlers hold the account by reference, so it must outlive the server's last request.
void installDemoAccountRoutes(httplib::Server& server, DemoAccount& account) {
    server.Post("/api/account/login", [&account](const httplib::Request& request,
                                                 httplib::Response& response) {
        const auto body = textMembers(request.body);
        if (!body)
            return replyError(response, 400, "invalid_request");
        // A missing or non-text member reads as an empty string, so it fails as wrong credentials
        // (401) and not as a malformed request (400).
        const std::optional<QString> challenge = account.startSignIn(body->value(QStringLiteral("username")),
                                                                     body->value(QStringLiteral("password")));
        if (!challenge)
            return replyError(response, 401, "invalid_credentials");
        // A correct password alone gives no session: the client gets a challenge id to send back
        // with the code.
        replyJson(response, 200,
                  ordered_json{
                      {"ok", true}, {"status", "mfa_required"}, {"challenge_id", challenge->toStdString()}});
    });

    server.Post(
        "/api/account/login/mfa", [&account](const httplib::Request& request, httplib::Response& response) {
            const auto body = textMembers(request.body);
            if (!body)
                return replyError(response, 400, "invalid_request");
            QString token;
            // The token is filled in only on acceptance, so the two failure cases return before it
            // is used.
            switch (account.completeSignIn(body->value(QStringLiteral("auth_challenge_id")),
                                           body->value(QStringLiteral("otp_code")), token)) {
            // Covers a challenge that expired, was already used or was dropped after too many
            // wrong codes; in each case the client must start again with the password. After
            // otp_invalid it may first try another code with the same challenge.
            case DemoAccount::CodeCheck::unknownChallenge:
                return replyError(response, 401, "challenge_expired");
            case DemoAccount::CodeCheck::wrongCode:
                return replyError(response, 401, "otp_invalid");
            case DemoAccount::CodeCheck::accepted:
                break;
            }
            replyJson(response, 200,
                      ordered_json{{"ok", true}, {"status", "ok"}, {"session_token", token.toStdString()}});
        });

    server.Get("/api/account/player-center/profile",
               [&account](const httplib::Request& request, httplib::Response& response) {
                   if (!account.hasSession(bearerToken(request)))
                       return replyError(response, 401, "authentication_required");
                   replyJson(response, 200,
                             ordered_json{{"ok", true},
                                          {"username", account.username().toStdString()},
                                          {"email", account.email().toStdString()}});
               });

    server.Post("/api/account/logout",
                [&account](const httplib::Request& request, httplib::Response& response) {
                    const QString token = bearerToken(request);
                    // A second logout with the same token therefore gets 401, not a repeated
                    // success.
                    if (!account.hasSession(token))
                        return replyError(response, 401, "authentication_required");
                    account.endSession(token);
                    replyJson(response, 200, ordered_json{{"ok", true}});
                });

    server.Post("/api/account/browser/web-sso/ticket", [&account](const httplib::Request& request,
                                                                  httplib::Response& response) {
        const QString token = bearerToken(request);
        // The session is checked before the body is read, so a caller without one gets 401 even
        // when the body is malformed.
        if (!account.hasSession(token))
            return replyError(response, 401, "authentication_required");
        const auto body = textMembers(request.body);
        if (!body)
            return replyError(response, 400, "invalid_request");
        // The target later becomes the Location header of the exchange, so it is held to the
        // support pages: "/en/support/account/" passes, while "/en/register/" or a full address
        // with a host does not.
        static const QRegularExpression allowedTarget(QStringLiteral("^/(zh|ja|en)/support/account/$"));
        const QString target = body->value(QStringLiteral("target_path"));
        if (!allowedTarget.match(target).hasMatch())
            return replyError(response, 400, "invalid_target");
        const std::optional<QString> ticket = account.issueWebTicket(token, target);
        // The session can end between the check above and this call, since each takes the lock
        // separately; issueWebTicket() therefore looks it up again.
        if (!ticket)
            return replyError(response, 401, "authentication_required");
        // The ticket needs no escaping because its base64 alphabet is URL-safe, and the base
        // address has no trailing slash.
        const QString url =
            account.baseUrl() + QStringLiteral("/api/account/web-sso/exchange?ticket=") + *ticket;
        replyJson(response, 200, ordered_json{{"ok", true}, {"exchange_url", url.toStdString()}});
    });

    server.Get("/api/account/web-sso/exchange",
               [&account](const httplib::Request& request, httplib::Response& response) {
                   const auto redeemed =
                       account.redeemWebTicket(QString::fromStdString(request.get_param_value("ticket")));
                   // An absent, unknown, used or expired ticket gets the same page. The language
                   // is fixed to English because the target path is known only from a redeemed
                   // ticket.
                   if (!redeemed)
                       return replyPage(response, 400, "en", QStringLiteral("Link expired"),
                                        QStringLiteral("This sign-in link has been used or has expired."));
                   // A 303 makes the browser fetch the target with GET, and the cookie set in the
                   // same reply identifies it there.
                   response.status = 303;
                   response.set_header("Location", redeemed->first.toStdString());
                   // HttpOnly hides the id from page scripts. No lifetime is given, so the browser
                   // drops the cookie with its own session, while the account forgets the id after
                   // sessionLifetime.
                   response.set_header("Set-Cookie", QStringLiteral("%1=%2; Path=/; HttpOnly; SameSite=Lax")
                                                         .arg(webSessionCookie, redeemed->second)
                                                         .toStdString());
               });

    // Every other request under the API prefix, whatever its method.
    const auto notFound = [](const httplib::Request&, httplib::Response& response) {
        replyError(response, 404, "not_found");
    };
    // Registered after the specific API routes, because the server takes the first pattern that
    // matches; placed earlier, these would answer 404 for the profile and login paths too.
    server.Get("/api/account/.*", notFound);
    server.Post("/api/account/.*", notFound);

    server.Get("/(zh|ja|en)/register/", [](const httplib::Request& request, httplib::Response& response) {
        // matches[1] is the language from the path: "ja" for "/ja/register/".
        replyPage(response, 200, request.matches[1].str(), QStringLiteral("Quick registration"),
                  QStringLiteral("The demo service has a single sample account and takes no registrations."));
    });

    server.Get("/(zh|ja|en)/support/account/",
               [&account](const httplib::Request& request, httplib::Response& response) {
                   // The page is served with 200 either way. Without a valid cookie only the title
                   // differs, so the help texts stay reachable for someone who cannot sign in.
                   const bool signedIn = account.hasWebSession(cookie(request, webSessionCookie));
                   replyPage(response, 200, request.matches[1].str(),
                             signedIn ? QStringLiteral("Account management: %1").arg(account.username())
                                      : QStringLiteral("Account support"),
                             supportText(request.get_param_value("view")));
               });
}

} // namespace halcyra::demo
