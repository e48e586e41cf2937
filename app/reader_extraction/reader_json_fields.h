/*
 * Gives the record types one shared set of rules for JSON fields. Reading goes through a lookup
 * that folds every failure into "no value"; the required readers then throw ReaderTypeError, while
 * the optional one accepts a missing or null field. Strings are copied into QString, but elements
 * and arrays still refer to the parser's document and must not outlive it.
 */
#pragma once

// Reading and writing the fields of the reader's JSON records (simdjson in, nlohmann out).

#include "reader_extraction/reader_json_errors.h"

#include <QString>
#include <nlohmann/json.hpp>
#include <simdjson.h>

#include <optional>
#include <string>

namespace halcyra::reader_json {

inline QString toQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline nlohmann::ordered_json write(const QString& text) {
    // nlohmann strings hold UTF-8, which is what toStdString() produces.
    return text.toStdString();
}

inline nlohmann::ordered_json write(const std::optional<QString>& text) {
    return text ? write(*text) : nlohmann::ordered_json(nullptr);
}

[[noreturn]] inline void typeError(std::string_view key, const char* expected) {
    // The key is quoted in the message, as in: "text" is not a string.
    throw ReaderTypeError("\"" + std::string(key) + "\" is not " + expected);
}

// The value of `key`; nothing when the key is missing (which reads like null).
inline std::optional<simdjson::dom::element> field(simdjson::dom::object object, std::string_view key) {
    simdjson::dom::element value;
    if (object[key].get(value) != simdjson::SUCCESS)
        return std::nullopt;
    return value;
}

inline bool isNull(const std::optional<simdjson::dom::element>& value) {
    // The presence test must come first, since the right side dereferences the optional.
    return !value || value->is_null();
}

inline QString readString(const std::optional<simdjson::dom::element>& value, std::string_view key) {
    std::string_view text;
    // An explicit null fails here just like a number or a missing key.
    if (!value || value->get(text) != simdjson::SUCCESS)
        typeError(key, "a string");
    return toQString(text);
}

inline QString requiredString(simdjson::dom::object object, std::string_view key) {
    return readString(field(object, key), key);
}

inline std::optional<QString> optionalString(simdjson::dom::object object, std::string_view key) {
    const auto value = field(object, key);
    // Only a missing or null value counts as absent; a value of another wrong type goes on to
    // readString and throws.
    if (isNull(value))
        return std::nullopt;
    return readString(value, key);
}

inline simdjson::dom::array requiredArray(simdjson::dom::object object, std::string_view key) {
    simdjson::dom::array array;
    const auto value = field(object, key);
    if (!value || value->get(array) != simdjson::SUCCESS)
        typeError(key, "an array");
    return array;
}

} // namespace halcyra::reader_json
