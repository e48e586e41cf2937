#pragma once

// White space as the regular-expression class \s of the web platform knows it: tab, line feed, vertical
// tab, form feed, carriage return, every space separator (U+0020, U+00A0, U+1680, U+2000..U+200A, U+202F,
// U+205F, U+3000), the line and paragraph separators U+2028/U+2029 and the byte-order mark U+FEFF.

#include <QString>

#include <string_view>

namespace halcyra {

// The same set as the inside of a QRegularExpression character class, to use instead of \s in patterns.
inline constexpr char whitespaceClassItems[] =
    "\\t\\n\\x{0B}\\f\\r "
    "\\x{A0}\\x{1680}\\x{2000}-\\x{200A}\\x{2028}\\x{2029}\\x{202F}\\x{205F}\\x{3000}\\x{FEFF}";

constexpr bool isWhitespace(char16_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000 || c == 0xFEFF;
}

// Every run of white space becomes one blank; leading and trailing white space is removed.
QString clean(const QString& text);

// Leading and trailing white space removed.
QString trimWhitespace(const QString& text);

// The length (UTF-16 code units) of clean() of a text given as UTF-8 in pieces, counted without building
// the text. A byte that starts no valid UTF-8 sequence counts as one unit.
class CleanLength {
  public:
    void add(std::string_view utf8);
    qsizetype length() const { return length_; }

  private:
    qsizetype length_ = 0;
    bool pendingBlank_ = false;
};

} // namespace halcyra
