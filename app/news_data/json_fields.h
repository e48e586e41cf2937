#pragma once

// Reading helpers for the news records: the "text form" of a JSON value and the typed lookups that
// fail with NewsTypeError when a required type is not met. Built on simdjson's DOM.

#include <QByteArrayView>
#include <QString>

#include <simdjson.h>

#include <optional>
#include <string_view>

namespace halcyra::json {

// Parses `text` with `parser` (the result lives as long as the parser's next parse).
// Throws NewsFormatError when the text is not JSON.
simdjson::dom::element parse(simdjson::dom::parser& parser, QByteArrayView text);

// The value as an object; throws NewsTypeError otherwise. `what` names the value in the message.
simdjson::dom::object asObject(const simdjson::dom::element& value, std::string_view what);

// The member `key`, or none when it is missing or JSON null.
std::optional<simdjson::dom::element> field(const simdjson::dom::object& object, std::string_view key);

// Text form: a string unchanged, an integer in decimal, a double in its shortest round-trip form,
// "true"/"false", "null" for null; arrays and objects as their compact JSON text.
QString textForm(const simdjson::dom::element& value);

// Text form of the member, "null" when it is missing.
QString text(const simdjson::dom::object& object, std::string_view key);

// Text form of the member, none when it is missing or null.
std::optional<QString> optionalText(const simdjson::dom::object& object, std::string_view key);

// True only when the member is the JSON value true.
bool isTrue(const simdjson::dom::object& object, std::string_view key);

// A number truncated toward zero (saturated at the 64-bit limits); none when missing or null.
// Any other type throws NewsTypeError.
std::optional<qint64> optionalInteger(const simdjson::dom::object& object, std::string_view key);
qint64 requiredInteger(const simdjson::dom::object& object, std::string_view key);

// A list; none when missing or null. Any other type throws NewsTypeError.
std::optional<simdjson::dom::array> optionalArray(const simdjson::dom::object& object, std::string_view key);
simdjson::dom::array requiredArray(const simdjson::dom::object& object, std::string_view key);

// The member's text form strictly parsed as an ISO 8601 date-time, in microseconds since the epoch.
// Throws NewsFormatError when it does not parse.
qint64 requiredDateTimeMicros(const simdjson::dom::object& object, std::string_view key);

} // namespace halcyra::json
