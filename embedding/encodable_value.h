#pragma once

#include <QString>

#include <cstdint>
#include <map>
#include <variant>
#include <vector>

namespace halcyra {

class EncodableValue;

using EncodableList = std::vector<EncodableValue>;
using EncodableMap = std::map<QString, EncodableValue>;

// One value that can cross a channel: null, bool, 64-bit integer, double, text, list or map from
// text. It is a plain value: copies are independent, so neither side of a channel can reach the
// other's objects through it. Read it with std::get_if / std::holds_alternative.
class EncodableValue
    : public std::variant<std::monostate, bool, std::int64_t, double, QString, EncodableList, EncodableMap> {
  public:
    using variant::variant;

    EncodableValue() = default;
    // Without these, a literal would pick the bool alternative or need a cast.
    EncodableValue(int value) : variant(std::int64_t{value}) {}
    EncodableValue(const char* utf8) : variant(QString::fromUtf8(utf8)) {}

    bool isNull() const { return std::holds_alternative<std::monostate>(*this); }

    // Doubles compare as doubles (NaN differs from itself); containers compare element by element.
    friend bool operator==(const EncodableValue& a, const EncodableValue& b) {
        return static_cast<const variant&>(a) == static_cast<const variant&>(b);
    }
};

} // namespace halcyra
