/*
 * Translates through a LibreTranslate server over HTTP, as coroutines that suspend while a request
 * runs. Requests go through exchange(), which turns a failed one into a TranslationEngineError
 * with text fit for the user. The language list decides which pairs are served and under which
 * codes; each fetch replaces the kept copy, which translate() consults first.
 */
#include "runner/libre_translate_engine.h"

#include "main/app_limits.h"
#include "main/bounded_reply_body.h"
#include "main/reply_deadline.h"
#include "main/trusted_certificate.h"
#include <QCoro/QCoroNetworkReply>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <nlohmann/json.hpp>
#include <simdjson.h>

#include <memory>

namespace halcyra {

namespace {

// The longest piece of a server's own error text that is passed on to the user.
constexpr qsizetype maxServerErrorLength = 300;

bool sameCode(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Gives an empty text for a value that is not a string. The view points into the parser's memory,
// so the text is copied before the parser goes away.
QString jsonText(simdjson::dom::element element) {
    std::string_view text;
    if (element.get(text) != simdjson::SUCCESS)
        return {};
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// The text under `key` of a JSON object, or nothing when the body is not such an object.
std::optional<QString> jsonField(const QByteArray& body, const char* key) {
    simdjson::dom::parser parser;
    simdjson::dom::element document;
    simdjson::dom::element value;
    if (parser.parse(body.constData(), size_t(body.size())).get(document) != simdjson::SUCCESS ||
        document[key].get(value) != simdjson::SUCCESS || !value.is_string())
        return std::nullopt;
    return jsonText(value);
}

} // namespace

LibreTranslateEngine::LibreTranslateEngine(QUrl server)
    : LibreTranslateEngine(std::move(server), TimeLimits()) {}

LibreTranslateEngine::LibreTranslateEngine(QUrl server, TimeLimits limits)
    : server_(std::move(server)), limits_(limits) {
    // Done before the first request, so that all of this engine's connections use it.
    TrustedCertificate::applyTo(network_);
}

// The codes a server may list a language under, preferred one first. The last one is
// LibreTranslate's own short code, which resolve() falls back to.
QStringList LibreTranslateEngine::serverCodes(const QString& code) {
    if (sameCode(code, QStringLiteral("zh-Hans")))
        return {code, QStringLiteral("zh")};
    if (sameCode(code, QStringLiteral("zh-Hant")))
        return {code, QStringLiteral("zt")};
    return {code};
}

LibreTranslateEngine::ServerPair LibreTranslateEngine::resolve(const QList<Language>& languages,
                                                               const QString& source, const QString& target) {
    // Candidates form the outer loop, so the preferred code wins whatever the server's order: with
    // "zh" listed before "zh-Hans", a request for "zh-Hans" still finds "zh-Hans". The result
    // points into `languages`.
    const auto find = [&](const QString& code) -> const Language* {
        for (const QString& candidate : serverCodes(code))
            for (const Language& language : languages)
                if (sameCode(language.code, candidate))
                    return &language;
        return nullptr;
    };
    const Language* from = find(source);
    const Language* to = find(target);
    // A language the server lacks still gets a code, for notServedText() to name: "zh-Hant"
    // becomes "zt".
    ServerPair pair{from ? from->code : serverCodes(source).last(),
                    to ? to->code : serverCodes(target).last()};
    // Listing both languages is not enough; the source's own targets must include the other, since
    // a server may translate in one direction only.
    pair.served = from && to &&
                  std::any_of(from->targets.begin(), from->targets.end(),
                              [&](const QString& code) { return sameCode(code, to->code); });
    return pair;
}

QCoro::Task<TranslationEngine::PairStatus> LibreTranslateEngine::status(QString source, QString target) {
    try {
        // Fetched anew each time, so a server started or changed in the meantime is noticed. An
        // unreachable server and an unusable answer both end as unsupported, not as an exception.
        auto fetching = fetchLanguages();
        const QList<Language> languages = co_await std::move(fetching);
        // The server translates what it lists; a pair it does not list needs the server changed.
        co_return resolve(languages, source, target).served ? PairStatus::installed : PairStatus::supported;
    } catch (const TranslationEngineError&) {
        co_return PairStatus::unsupported;
    }
}

// Nothing is downloaded here: it succeeds when the server lists the pair, and otherwise throws the
// reason, including those from the fetch.
QCoro::Task<> LibreTranslateEngine::prepare(QString source, QString target) {
    auto fetching = fetchLanguages();
    const QList<Language> languages = co_await std::move(fetching);
    const ServerPair pair = resolve(languages, source, target);
    if (!pair.served)
        throw TranslationEngineError(notServedText(source, target, pair));
}

QCoro::Task<QString> LibreTranslateEngine::translate(QString source, QString target, QString chunk) {
    // The kept list spares a request per chunk. When there is none, or it lacks the pair, the list
    // is fetched once more before giving up, because the server may have gained the languages
    // since.
    ServerPair pair = languages_ ? resolve(*languages_, source, target) : ServerPair{};
    if (!pair.served) {
        auto fetching = fetchLanguages();
        const QList<Language> languages = co_await std::move(fetching);
        pair = resolve(languages, source, target);
        if (!pair.served)
            throw TranslationEngineError(notServedText(source, target, pair));
    }
    // The server gets the codes it listed itself, so "zh-Hans" goes out as "zh" when that is what
    // it knows.
    const nlohmann::ordered_json request = {{"q", chunk.toStdString()},
                                            {"source", pair.source.toStdString()},
                                            {"target", pair.target.toStdString()},
                                            {"format", "text"}};
    auto exchanging =
        exchange(QStringLiteral("/translate"), QByteArray::fromStdString(request.dump()), limits_.chunk);
    const QByteArray body = co_await std::move(exchanging);
    const std::optional<QString> translated = jsonField(body, "translatedText");
    if (!translated)
        throw TranslationEngineError(
            QStringLiteral("The translation server at %1 answered without a translation.")
                .arg(server_.toString()));
    co_return *translated;
}

QCoro::Task<QList<LibreTranslateEngine::Language>> LibreTranslateEngine::fetchLanguages() {
    auto exchanging = exchange(QStringLiteral("/languages"), std::nullopt, limits_.languages);
    const QByteArray body = co_await std::move(exchanging);
    simdjson::dom::parser parser;
    simdjson::dom::array entries;
    if (parser.parse(body.constData(), size_t(body.size())).get(entries) != simdjson::SUCCESS)
        throw TranslationEngineError(
            QStringLiteral("The translation server at %1 did not send its list of languages.")
                .arg(server_.toString()));
    QList<Language> languages;
    // An entry without a code is skipped. One without targets is kept: it can be translated into,
    // but not from.
    for (simdjson::dom::element entry : entries) {
        Language language;
        simdjson::dom::element field;
        if (entry["code"].get(field) != simdjson::SUCCESS || (language.code = jsonText(field)).isEmpty())
            continue;
        simdjson::dom::array targets;
        if (entry["targets"].get(targets) == simdjson::SUCCESS)
            for (simdjson::dom::element code : targets)
                if (const QString text = jsonText(code); !text.isEmpty())
                    language.targets.append(text);
        languages.append(language);
    }
    // Reached only with a readable list; a failed fetch throws earlier and leaves the previous one
    // in place.
    languages_ = languages;
    co_return languages;
}

QCoro::Task<QByteArray> LibreTranslateEngine::exchange(QString path, std::optional<QByteArray> jsonBody,
                                                       std::chrono::milliseconds limit) {
    QUrl url = server_;
    QString basePath = url.path();
    // Keeps a base path without doubling the slash: "/api/" with "/translate" gives
    // "/api/translate", and a bare "/" gives "/translate".
    while (basePath.endsWith(QLatin1Char('/')))
        basePath.chop(1);
    url.setPath(basePath + path);
    QNetworkRequest request(url);
    request.setRawHeader("Accept", "application/json");
    if (jsonBody)
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));

    // Released with deleteLater because the coroutine can resume inside one of the reply's own
    // signals, where deleting it directly is not allowed. Declared before the body reader and the
    // deadline, so it outlasts both.
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply*)> reply(
        jsonBody ? network_.post(request, *jsonBody) : network_.get(request),
        [](QNetworkReply* r) { r->deleteLater(); });
    BoundedReplyBody responseBody(reply.get(), limits::translationResponseBytes);
    const ReplyDeadline deadline(reply.get(), limit);
    QNetworkReply* const finishing = reply.get();
    co_await finishing;

    const QString server = server_.toString();
    // Size and deadline are tested before the status, so that these failures get their own message
    // instead of "Cannot reach".
    if (responseBody.exceeded())
        throw TranslationEngineError(
            QStringLiteral("The translation server at %1 sent an answer larger than %2 MiB.")
                .arg(server)
                .arg(limits::translationResponseBytes / (1024 * 1024)));
    if (deadline.expired())
        throw TranslationEngineError(
            QStringLiteral("The translation server at %1 did not answer within %2 s.")
                .arg(server)
                .arg(double(limit.count()) / 1000.0));
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid())
        throw TranslationEngineError(
            QStringLiteral("Cannot reach the translation server at %1 (%2). Start the server, or choose "
                           "another one with --translation-server.")
                .arg(server, reply->errorString()));
    // Taken before the status is judged, since an error answer carries its explanation in the
    // body.
    QByteArray body = responseBody.take();
    if (status.toInt() != 200) {
        // Line breaks and runs of spaces collapse to single spaces, keeping the message on one
        // line. A body without an "error" text leaves this empty, and the status number is shown
        // instead.
        QString detail = jsonField(body, "error").value_or(QString()).simplified();
        if (detail.size() > maxServerErrorLength)
            detail = detail.left(maxServerErrorLength) + QStringLiteral("…");
        throw TranslationEngineError(
            detail.isEmpty()
                ? QStringLiteral("The translation server at %1 answered with HTTP status %2.")
                      .arg(server)
                      .arg(status.toInt())
                : QStringLiteral("The translation server at %1 refused the request: %2").arg(server, detail));
    }
    co_return body;
}

QString LibreTranslateEngine::notServedText(const QString& source, const QString& target,
                                            const ServerPair& pair) const {
    // Names the pair as the app asked for it, then the server's codes to put in its list: for
    // "zh-Hant" the user is told to include "zt".
    return QStringLiteral(
               "The translation server at %1 does not translate %2 to %3. Add both languages to it "
               "and try again: for LibreTranslate, include \"%4\" and \"%5\" in its --load-only "
               "list (or leave the list out to load every language) and restart it.")
        .arg(server_.toString(), source, target, pair.source, pair.target);
}

} // namespace halcyra
