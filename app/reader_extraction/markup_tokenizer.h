#pragma once

// The tokenizer's view of the markup, as the markup shape reads it: tags with their names and attribute
// counts, the ends of raw-text and script elements and of comments, and whether the page is read in
// quirks mode. Works on the bytes of UTF-8 (or any ASCII-compatible) markup without copying them.

#include "reader_extraction/markup_token.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace halcyra::markup {

constexpr bool isAsciiAlpha(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

constexpr bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r';
}

constexpr char lowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b);
bool whitespaceOnly(std::string_view text);

inline constexpr std::size_t npos = std::string_view::npos;

class Tokenizer {
  public:
    explicit Tokenizer(std::string_view html) : html_(html) {}

    // Reads a tag whose name starts at `at`; returns the position after its '>' (npos at the end of the
    // input: an unfinished tag is dropped).
    std::size_t readTag(std::size_t at, Token& token);
    // The start of "</name" followed by a space, '/' or '>' at or after `from`, or npos.
    std::size_t findEndTag(std::size_t from, std::string_view name) const;
    // The start of the end tag that closes a script element whose content starts at `from`, or npos.
    // Follows the tokenizer's script data states: inside "<!--", a "<script" opens a nested part in
    // which "</script>" does not end the element.
    std::size_t findScriptEnd(std::size_t from) const;
    // The position after a comment that starts with "<!--" at `at` (npos when it runs to the end).
    std::size_t commentEnd(std::size_t at) const;
    // Whether the parser reads the page in quirks mode. That depends on the doctype, the first token after
    // white space and comments (none at all, or a byte-order mark first, means quirks); gumbo itself
    // judges the doctype.
    bool quirksMode() const;
    // The position after the next '>' at or after `from` (npos when there is none).
    std::size_t afterNext(char c, std::size_t from) const {
        const std::size_t p = html_.find(c, from);
        return p == npos ? npos : p + 1;
    }

  private:
    // "</name" at `at`, followed by a space, '/' or '>' (the end of the input does not end it).
    bool isEndTagOf(std::size_t at, std::string_view name) const;
    bool isTagNamed(std::size_t at, std::string_view name) const;
    std::uint32_t intern(std::string_view name);

    std::string_view html_;
    std::unordered_map<std::string, std::uint32_t> names_;
};

} // namespace halcyra::markup
