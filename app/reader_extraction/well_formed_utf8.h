#pragma once

// Whether bytes are well-formed UTF-8 as Unicode defines it: no overlong forms, no surrogates, nothing
// above U+10FFFF, no stray continuation byte and no sequence cut off at the end. Runs of ASCII are
// skipped eight bytes at a time. Such bytes decode to the same text whichever conforming decoder reads
// them, so a page that passes can take a fast decoder instead of the general one.

#include <cstddef>
#include <string_view>

namespace halcyra {

struct Utf8Check {
    bool wellFormed = false;
    // How many U+FFFD the bytes hold (counted up to the first ill-formed sequence).
    std::size_t replacementCharacters = 0;
};

Utf8Check checkUtf8(std::string_view bytes);

} // namespace halcyra
