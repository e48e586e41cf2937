// Checks bytes for well-formed UTF-8: see well_formed_utf8.h.

#include "reader_extraction/well_formed_utf8.h"

#include <cstdint>
#include <cstring>

namespace halcyra {
namespace {

constexpr std::uint64_t highBits = 0x8080808080808080ULL;

bool isContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

} // namespace

Utf8Check checkUtf8(std::string_view bytes) {
    Utf8Check check;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const unsigned char* const end = p + bytes.size();
    while (p < end) {
        // ASCII a word at a time.
        std::uint64_t word = 0;
        while (end - p >= 8) {
            std::memcpy(&word, p, sizeof word);
            if (word & highBits)
                break;
            p += 8;
        }
        if (p >= end)
            break;
        const unsigned char lead = *p;
        if (lead < 0x80) {
            ++p;
            continue;
        }
        // The ranges of Unicode's table of well-formed byte sequences: the second byte's range depends
        // on the lead byte, every further byte is a plain continuation byte.
        std::ptrdiff_t length = 0;
        unsigned char low = 0x80, high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0)
                low = 0xA0;
            else if (lead == 0xED)
                high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0)
                low = 0x90;
            else if (lead == 0xF4)
                high = 0x8F;
        } else {
            return check;
        }
        if (end - p < length || p[1] < low || p[1] > high)
            return check;
        for (std::ptrdiff_t i = 2; i < length; ++i)
            if (!isContinuation(p[i]))
                return check;
        if (lead == 0xEF && p[1] == 0xBF && p[2] == 0xBD)
            ++check.replacementCharacters;
        p += length;
    }
    check.wellFormed = true;
    return check;
}

} // namespace halcyra
