/*
 * Turns a session into a small JSON object for the keychain and back, giving none for text that
 * does not hold both values.
 */
#include "news_account/stored_session.h"

#include <nlohmann/json.hpp>
#include <simdjson.h>

namespace halcyra {

QString StoredSession::toText() const {
    const nlohmann::ordered_json json{{"origin", origin.toStdString()}, {"token", token.toStdString()}};
    return QString::fromStdString(json.dump());
}

std::optional<StoredSession> StoredSession::fromText(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    simdjson::dom::parser parser;
    simdjson::dom::object object;
    if (parser.parse(simdjson::padded_string(bytes.constData(), std::size_t(bytes.size()))).get_object().get(object))
        return std::nullopt;
    // Both views point into memory the parser owns, so the text is copied into QStrings before the
    // parser goes away.
    std::string_view origin;
    std::string_view token;
    // An empty value is refused like a missing one: an origin of "" with a token of "x" gives
    // none.
    if (object["origin"].get_string().get(origin) || object["token"].get_string().get(token) || origin.empty() ||
        token.empty())
        return std::nullopt;
    return StoredSession{QString::fromUtf8(origin.data(), qsizetype(origin.size())),
                         QString::fromUtf8(token.data(), qsizetype(token.size()))};
}

} // namespace halcyra
