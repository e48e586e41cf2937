/*
 * Typed reading of JSON values on top of simdjson's DOM. parse and asObject give the root object,
 * and the other lookups go through field, which folds a missing member and JSON null into one
 * "none". From there the text lookups convert a value of whatever type through textForm, while the
 * integer and list lookups throw on a wrong type. The elements, objects and arrays handed out
 * point into the parser's memory, so the parser must stay alive and unparsed while they are in
 * use; the QStrings are copies.
 */
#include "news_data/json_fields.h"

#include "news_data/iso_date_time.h"
#include "news_data/news_data_error.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace halcyra::json {

using simdjson::dom::element;
using simdjson::dom::element_type;

namespace {

QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// Marked noreturn because callers go straight on to use the value they checked: requiredInteger,
// for one, dereferences its optional right after this call.
[[noreturn]] void typeError(std::string_view key, const char* expected) {
    throw NewsTypeError("\"" + std::string(key) + "\" is not " + expected);
}

bool isNumber(element_type type) {
    return type == element_type::INT64 || type == element_type::UINT64 || type == element_type::DOUBLE;
}

// Needs a value for which isNumber holds, since value_unsafe skips the type check. Drops the
// fraction toward zero, so 2.9 gives 2 and -2.9 gives -2.
qint64 truncated(const element& value) {
    switch (value.type()) {
    case element_type::INT64:
        return qint64(value.get_int64().value_unsafe());
    case element_type::UINT64:
        return std::numeric_limits<qint64>::max(); // only integers above the signed range land here
    default: {
        const double d = std::trunc(value.get_double().value_unsafe());
        // As a double this literal rounds up to 2^63, one past the largest qint64. Hence >= and
        // not >: converting 2^63 itself to qint64 would be undefined behaviour.
        if (d >= 9223372036854775807.0)
            return std::numeric_limits<qint64>::max();
        // -2^63 is exact as a double and is also the smallest qint64, so the equal case returns
        // the same value either way.
        if (d <= -9223372036854775808.0)
            return std::numeric_limits<qint64>::min();
        return qint64(d);
    }
    }
}

} // namespace

element parse(simdjson::dom::parser& parser, QByteArrayView text) {
    element root;
    // With its default arguments simdjson copies the input into its own padded buffer, so the
    // caller's bytes need no padding and may go away after the call.
    if (const auto error = parser.parse(text.data(), size_t(text.size())).get(root))
        throw NewsFormatError(std::string("Invalid JSON: ") + simdjson::error_message(error));
    return root;
}

simdjson::dom::object asObject(const element& value, std::string_view what) {
    simdjson::dom::object object;
    if (value.get_object().get(object))
        typeError(what, "an object");
    return object;
}

std::optional<element> field(const simdjson::dom::object& object, std::string_view key) {
    element value;
    // The null test runs only if the lookup succeeded; on an error value holds nothing to ask.
    if (object.at_key(key).get(value) || value.is_null())
        return std::nullopt;
    return value;
}

QString textForm(const element& value) {
    switch (value.type()) {
    case element_type::STRING:
        return fromUtf8(value.get_string().value_unsafe());
    case element_type::INT64:
        return QString::number(value.get_int64().value_unsafe());
    case element_type::UINT64:
        return QString::number(value.get_uint64().value_unsafe());
    case element_type::DOUBLE: {
        char buffer[32];
        // to_chars without a precision writes the shortest text that reads back to the same
        // double, at most 24 characters, so 32 are enough. It adds no terminating zero, so the
        // length comes from the end pointer. A double 1.0 comes out as "1".
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, value.get_double().value_unsafe()).ptr;
        return QString::fromLatin1(buffer, end - buffer);
    }
    case element_type::BOOL:
        return value.get_bool().value_unsafe() ? QStringLiteral("true") : QStringLiteral("false");
    case element_type::NULL_VALUE:
        return QStringLiteral("null");
    case element_type::ARRAY:
    case element_type::OBJECT:
        break;
    }
    return fromUtf8(simdjson::minify(value));
}

QString text(const simdjson::dom::object& object, std::string_view key) {
    const auto value = field(object, key);
    return value ? textForm(*value) : QStringLiteral("null");
}

std::optional<QString> optionalText(const simdjson::dom::object& object, std::string_view key) {
    const auto value = field(object, key);
    return value ? std::optional(textForm(*value)) : std::nullopt;
}

bool isTrue(const simdjson::dom::object& object, std::string_view key) {
    const auto value = field(object, key);
    // The type is tested before the unchecked read. The string "true" and the number 1 both give
    // false, without an exception.
    return value && value->is_bool() && value->get_bool().value_unsafe();
}

std::optional<qint64> optionalInteger(const simdjson::dom::object& object, std::string_view key) {
    const auto value = field(object, key);
    if (!value)
        return std::nullopt;
    if (!isNumber(value->type()))
        typeError(key, "a number");
    return truncated(*value);
}

qint64 requiredInteger(const simdjson::dom::object& object, std::string_view key) {
    const auto value = optionalInteger(object, key);
    // A wrong type has already thrown inside optionalInteger, so only a missing or null member
    // gets here.
    if (!value)
        typeError(key, "a number");
    return *value;
}

std::optional<simdjson::dom::array> optionalArray(const simdjson::dom::object& object, std::string_view key) {
    const auto value = field(object, key);
    if (!value)
        return std::nullopt;
    simdjson::dom::array array;
    if (value->get_array().get(array))
        typeError(key, "a list");
    return array;
}

simdjson::dom::array requiredArray(const simdjson::dom::object& object, std::string_view key) {
    const auto array = optionalArray(object, key);
    if (!array)
        typeError(key, "a list");
    return *array;
}

qint64 requiredDateTimeMicros(const simdjson::dom::object& object, std::string_view key) {
    // A missing member arrives here as the text "null", so it is reported as a format error and
    // not as a type error.
    const QString value = text(object, key);
    const auto micros = parseIsoDateTimeMicros(value);
    if (!micros)
        throw NewsFormatError("\"" + std::string(key) + "\" is not a date-time: " + value.toStdString());
    return *micros;
}

} // namespace halcyra::json
