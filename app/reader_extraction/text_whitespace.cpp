/*
 * Normalizes white space in a QString and computes the normalized length directly from UTF-8. Both
 * clean() and CleanLength hold back a blank until a visible character follows, which keeps their
 * results in step. CleanLength carries that state between calls, so the pieces must be added in
 * text order.
 */
#include "reader_extraction/text_whitespace.h"

namespace halcyra {

QString clean(const QString& text) {
    QString result;
    result.reserve(text.size());
    bool pendingBlank = false;
    for (const QChar c : text) {
        if (isWhitespace(c.unicode())) {
            // Nothing is pending while the result is empty, which drops leading blanks; a trailing
            // one is never written. So "  a \n b " becomes "a b".
            pendingBlank = !result.isEmpty();
            continue;
        }
        if (pendingBlank)
            result.append(QLatin1Char(' '));
        pendingBlank = false;
        result.append(c);
    }
    return result;
}

QString trimWhitespace(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isWhitespace(text.at(begin).unicode()))
        ++begin;
    while (end > begin && isWhitespace(text.at(end - 1).unicode()))
        --end;
    return text.mid(begin, end - begin);
}

void CleanLength::add(std::string_view utf8) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(utf8.data());
    const std::size_t size = utf8.size();
    for (std::size_t i = 0; i < size;) {
        const unsigned char lead = bytes[i];
        char32_t codePoint = lead;
        std::size_t extra = 0;
        if (lead >= 0xF0 && lead < 0xF5) {
            codePoint = lead & 0x07;
            extra = 3;
        } else if (lead >= 0xE0 && lead < 0xF0) {
            codePoint = lead & 0x0F;
            extra = 2;
        } else if (lead >= 0xC2 && lead < 0xE0) {
            codePoint = lead & 0x1F;
            extra = 1;
        }
        bool valid = lead < 0x80 || extra > 0;
        // The last byte needed is at i + extra and must lie in this piece; a character split
        // between two add() calls is not joined.
        if (extra > 0 && i + extra >= size)
            valid = false;
        for (std::size_t k = 1; valid && k <= extra; ++k) {
            valid = (bytes[i + k] & 0xC0) == 0x80;
            // Each continuation byte adds six bits: C3 A9 starts as 3 and becomes 3 * 64 + 41 =
            // 233, or U+00E9.
            codePoint = (codePoint << 6) | (bytes[i + k] & 0x3F);
        }
        if (!valid) {
            codePoint = 0xFFFD;
            // Only the lead byte is consumed, so the bytes after it are each tried as a new start.
            extra = 0;
        }
        i += extra + 1;
        if (codePoint <= 0xFFFF && isWhitespace(static_cast<char16_t>(codePoint))) {
            pendingBlank_ = length_ > 0;
            continue;
        }
        if (pendingBlank_)
            ++length_;
        pendingBlank_ = false;
        // Code points above U+FFFF take a surrogate pair in UTF-16, hence two units.
        length_ += codePoint > 0xFFFF ? 2 : 1;
    }
}

} // namespace halcyra
