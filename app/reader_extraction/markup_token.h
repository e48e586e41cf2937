#pragma once

// A tag as the markup shape's tokenizer reads it, and the tokenizer states that the tree builder can put
// it in after a start tag.

#include <gumbo.h>

#include <cstdint>
#include <string_view>

namespace halcyra::markup {

// How the tokenizer reads on after a start tag: as markup, or as the text of a raw-text, escapable
// raw-text (rcdata) or script element up to its end tag, or as plain text to the end of the input.
enum class RawText { none, rawText, rcdata, script, plainText };

struct Token {
    std::string_view tagName;
    GumboTag tag = GUMBO_TAG_UNKNOWN;
    std::uint32_t name = 0;      // interned lower-case name when the tag is unknown
    std::string_view attributes; // the raw attribute text, to compare formatting elements
    std::int64_t attributeCount = 0;
    bool selfClosing = false;
    bool fontBreakout = false; // a font start tag with a color, face or size attribute
};

} // namespace halcyra::markup
