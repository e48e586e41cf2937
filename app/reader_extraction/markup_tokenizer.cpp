// The markup shape's tokenizer: see markup_tokenizer.h.

#include "reader_extraction/markup_tokenizer.h"

#include <gumbo.h>

namespace halcyra::markup {

// Unequal lengths are settled first, so one index serves both views.
bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lowerAscii(a[i]) != lowerAscii(b[i]))
            return false;
    return true;
}

// True for empty text as well.
bool whitespaceOnly(std::string_view text) {
    for (char c : text)
        if (!isSpace(c))
            return false;
    return true;
}

// Reads a tag from the first character of its name and returns the position after its '>', or npos
// if the input ends inside the tag. It only adds to the attribute count and only sets the flags,
// so the token must be fresh.
std::size_t Tokenizer::readTag(std::size_t at, Token& token) {
    const std::size_t n = html_.size();
    std::size_t p = at;
    while (p < n && !isSpace(html_[p]) && html_[p] != '/' && html_[p] != '>')
        ++p;
    token.tagName = html_.substr(at, p - at);
    token.tag = gumbo_tagn_enum(token.tagName.data(), static_cast<unsigned>(token.tagName.size()));
    // Unknown elements share one gumbo tag, so the interned number tells them apart; 0 marks a
    // known tag.
    token.name = token.tag == GUMBO_TAG_UNKNOWN ? intern(token.tagName) : 0;
    const std::size_t attributesStart = p;
    for (;;) {
        while (p < n && isSpace(html_[p]))
            ++p;
        if (p >= n)
            return npos;
        if (html_[p] == '>') {
            token.attributes = html_.substr(attributesStart, p - attributesStart);
            return p + 1;
        }
        // The slash counts only directly before '>'; elsewhere it is skipped like a space. The
        // attribute text leaves it out.
        if (html_[p] == '/') {
            ++p;
            if (p < n && html_[p] == '>') {
                token.selfClosing = true;
                token.attributes = html_.substr(attributesStart, p - 1 - attributesStart);
                return p + 1;
            }
            continue;
        }
        // An attribute name (a leading '=' belongs to it), then perhaps a value.
        const std::size_t nameStart = p++;
        // The first character was taken unseen, so the loop moves on even at a stray '='.
        while (p < n && !isSpace(html_[p]) && html_[p] != '/' && html_[p] != '>' && html_[p] != '=')
            ++p;
        ++token.attributeCount;
        const std::string_view attribute = html_.substr(nameStart, p - nameStart);
        if (equalsIgnoringAsciiCase(attribute, "color") || equalsIgnoringAsciiCase(attribute, "face") ||
            equalsIgnoringAsciiCase(attribute, "size"))
            token.fontBreakout = token.tag == GUMBO_TAG_FONT;
        while (p < n && isSpace(html_[p]))
            ++p;
        // Without '=' the attribute has no value, and the character found here starts the next
        // one.
        if (p >= n || html_[p] != '=')
            continue;
        ++p;
        while (p < n && isSpace(html_[p]))
            ++p;
        if (p >= n)
            return npos;
        // A quoted value may contain '>' and ends only at the same quote.
        if (html_[p] == '"' || html_[p] == '\'') {
            const std::size_t close = html_.find(html_[p], p + 1);
            if (close == npos)
                return npos;
            p = close + 1;
        } else {
            // A slash belongs to an unquoted value: in <a href=x/> the value is "x/" and the tag
            // is not self-closing.
            while (p < n && !isSpace(html_[p]) && html_[p] != '>')
                ++p;
        }
    }
}

// Returns the position of the end tag's '<', not of what follows it.
std::size_t Tokenizer::findEndTag(std::size_t from, std::string_view name) const {
    for (std::size_t p = html_.find("</", from); p != npos; p = html_.find("</", p + 2))
        if (isEndTagOf(p, name))
            return p;
    return npos;
}

// Finds the '<' of the end tag that closes a script. In <!--<script></script>--> the inner end tag
// only leaves the double escape, so the search goes on to a later one.
std::size_t Tokenizer::findScriptEnd(std::size_t from) const {
    enum class State { data, escaped, doubleEscaped };
    State state = State::data;
    const std::size_t n = html_.size();
    std::size_t p = from;
    while (p < n) {
        const char c = html_[p];
        if (c == '<') {
            if (state != State::doubleEscaped && isEndTagOf(p, "script"))
                return p;
            if (state == State::data && html_.compare(p, 4, "<!--") == 0) {
                state = State::escaped;
                p += 4;
                // "<!-->" and "<!--->" end the escape at once.
                if (p < n && html_[p] == '>') {
                    state = State::data;
                    ++p;
                } else if (html_.compare(p, 2, "->") == 0) {
                    state = State::data;
                    p += 2;
                }
                continue;
            }
            // 7 is the length of "<script" and 8 below that of "</script"; the character after the
            // name is read as ordinary text.
            if (state == State::escaped && isTagNamed(p + 1, "script")) {
                state = State::doubleEscaped;
                p += 7;
                continue;
            }
            if (state == State::doubleEscaped && html_.compare(p, 2, "</") == 0 &&
                isTagNamed(p + 2, "script")) {
                state = State::escaped;
                p += 8;
                continue;
            }
        } else if (c == '-' && state != State::data && html_.compare(p, 3, "-->") == 0) {
            state = State::data;
            p += 3;
            continue;
        }
        ++p;
    }
    return npos;
}

// Takes the position of a "<!--" that the caller has already matched and returns the position
// after the comment, or npos if it never ends.
std::size_t Tokenizer::commentEnd(std::size_t at) const {
    std::size_t p = at + 4;
    if (html_.compare(p, 1, ">") == 0)
        return p + 1;
    if (html_.compare(p, 2, "->") == 0)
        return p + 2;
    for (p = html_.find("--", p); p != npos; p = html_.find("--", p)) {
        std::size_t q = p + 2;
        // Further dashes belong to the end: in "--->" the third is skipped and '>' matches. Going
        // on from q keeps a long row of dashes from being read again.
        while (q < html_.size() && html_[q] == '-')
            ++q;
        if (html_.compare(q, 1, ">") == 0)
            return q + 1;
        if (html_.compare(q, 2, "!>") == 0)
            return q + 2;
        p = q;
    }
    return npos;
}

// Tells whether the page is in quirks mode, skipping white space and comments before the doctype.
// A missing or unfinished doctype means quirks.
bool Tokenizer::quirksMode() const {
    std::size_t p = 0;
    for (;;) {
        while (p < html_.size() && isSpace(html_[p]))
            ++p;
        if (html_.compare(p, 4, "<!--") != 0)
            break;
        p = commentEnd(p);
        if (p == npos)
            return true;
    }
    if (!equalsIgnoringAsciiCase(html_.substr(p, 9), "<!doctype"))
        return true;
    const std::size_t end = html_.find('>', p);
    if (end == npos)
        return true;
    const std::string doctype(html_.substr(p, end + 1 - p));
    // Gumbo judges the doctype alone, without the rest of the page. Limited quirks does not count
    // as quirks here.
    GumboOutput* output = gumbo_parse_with_options(&kGumboDefaultOptions, doctype.data(), doctype.size());
    const bool quirks = output->document->v.document.doc_type_quirks_mode == GUMBO_DOCTYPE_QUIRKS;
    gumbo_destroy_output(&kGumboDefaultOptions, output);
    return quirks;
}

bool Tokenizer::isEndTagOf(std::size_t at, std::string_view name) const {
    return html_.compare(at, 2, "</") == 0 && isTagNamed(at + 2, name);
}

bool Tokenizer::isTagNamed(std::size_t at, std::string_view name) const {
    const std::size_t end = at + name.size();
    // A name that reaches the end of the input is no tag, which also keeps html_[end] in range.
    // The delimiter check below tells </script> from </scripts>.
    if (end >= html_.size() || !equalsIgnoringAsciiCase(html_.substr(at, name.size()), name))
        return false;
    const char next = html_[end];
    return isSpace(next) || next == '/' || next == '>';
}

// Gives each unknown name a number regardless of case, starting at 1 because 0 stands for known
// tags. A name seen before keeps its number.
std::uint32_t Tokenizer::intern(std::string_view name) {
    std::string lower(name);
    for (char& c : lower)
        c = lowerAscii(c);
    const auto [it, added] =
        names_.try_emplace(std::move(lower), static_cast<std::uint32_t>(names_.size() + 1));
    return it->second;
}

} // namespace halcyra::markup
