/*
 * Parses a selector text once into lookup structures, then tests Gumbo elements against them. The
 * constructor drives Parser over each comma-separated alternative and files it either in the
 * typeOnly_ table or in alternatives_. matches() tries the table first and then the compounds,
 * which share one Attributes cache for the element, so an attribute named by several alternatives
 * need not be searched for again. first() and all() run that same test over a tree walk. Matching
 * changes nothing in the selector.
 */
#include "reader_extraction/css_selector.h"

#include "reader_extraction/html_node.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

namespace halcyra {
namespace {

// Bytes from 0x80 up count as name characters, so UTF-8 names pass whole. The cast matters where
// char is signed, since such bytes would compare as negative.
bool isNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || static_cast<unsigned char>(c) >= 0x80;
}

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

std::string lowerAscii(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; });
    return text;
}

// A cursor over text it does not own, used only while the constructor runs. Each reading method
// leaves pos_ just past what it consumed.
class Parser {
  public:
    explicit Parser(std::string_view text) : text_(text) {}

    bool atEnd() const { return pos_ >= text_.size(); }
    // The '\0' at the end is neither a name character nor one the grammar asks for, so callers can
    // peek and take without a bounds check.
    char peek() const { return atEnd() ? '\0' : text_[pos_]; }
    void skipBlanks() {
        while (!atEnd() && isBlank(text_[pos_]))
            ++pos_;
    }
    bool take(char c) {
        if (peek() != c)
            return false;
        ++pos_;
        return true;
    }
    void expect(char c) {
        if (!take(c))
            fail("expected '" + std::string(1, c) + "'");
    }
    std::string name() {
        const size_t start = pos_;
        while (!atEnd() && isNameChar(text_[pos_]))
            ++pos_;
        if (start == pos_)
            fail("expected a name");
        return std::string(text_.substr(start, pos_ - start));
    }
    // A quoted value runs to the next quote of the same kind, so it may hold blanks, ']' or ','
    // and may be empty. A bare value follows the rules of name() and must have at least one
    // character.
    std::string value() {
        const char quote = peek();
        if (quote != '"' && quote != '\'')
            return name();
        ++pos_;
        const size_t end = text_.find(quote, pos_);
        if (end == std::string_view::npos)
            fail("unterminated string");
        std::string result(text_.substr(pos_, end - pos_));
        // A backslash is refused rather than taken literally, which would silently match something
        // other than CSS does.
        if (result.find('\\') != std::string::npos)
            fail("escapes are not supported");
        pos_ = end + 1;
        return result;
    }
    [[noreturn]] void fail(const std::string& what) const {
        throw std::invalid_argument("Unsupported selector \"" + std::string(text_) + "\" at " +
                                    std::to_string(pos_) + ": " + what);
    }

  private:
    std::string_view text_;
    size_t pos_ = 0;
};

} // namespace

CssSelector::CssSelector(std::string_view text) {
    Parser parser(text);
    // The body runs before the comma test, so an empty text and a trailing comma, as in "p,", both
    // reach the "empty selector" failure.
    do {
        parser.skipBlanks();
        Compound compound;
        const bool universal = parser.take('*');
        if (!universal && isNameChar(parser.peek())) {
            compound.anyType = false;
            compound.typeName = lowerAscii(parser.name());
            // A name Gumbo does not know gives GUMBO_TAG_UNKNOWN; typeName is kept so that
            // matches() can compare such elements by name.
            compound.type = gumbo_tag_enum(compound.typeName.c_str());
        }
        for (;;) {
            if (parser.take('#')) {
                // "#main" becomes the same test as [id="main"], with the case of the value kept.
                compound.tests.push_back({"id", AttributeTest::Operator::equals, parser.name()});
            } else if (parser.take('[')) {
                parser.skipBlanks();
                AttributeTest test;
                test.name = lowerAscii(parser.name());
                parser.skipBlanks();
                if (parser.take('*')) {
                    parser.expect('=');
                    test.op = AttributeTest::Operator::contains;
                } else if (parser.take('=')) {
                    test.op = AttributeTest::Operator::equals;
                }
                // Without an operator, as in [href], op keeps its default and no value is read.
                if (test.op != AttributeTest::Operator::exists) {
                    parser.skipBlanks();
                    test.value = parser.value();
                    parser.skipBlanks();
                }
                parser.expect(']');
                compound.tests.push_back(std::move(test));
            } else {
                break;
            }
        }
        if (!universal && compound.anyType && compound.tests.empty())
            parser.fail("empty selector");
        // Names are numbered across all alternatives: "a[href], img[src], link[href]" stores href
        // and src, and its tests get the indexes 0, 1 and 0. The index is taken before push_back,
        // which may invalidate the iterator; for a new name it equals the old size, the slot about
        // to be filled.
        for (AttributeTest& test : compound.tests) {
            const auto known = std::find(attributeNames_.begin(), attributeNames_.end(), test.name);
            test.attribute = static_cast<std::size_t>(known - attributeNames_.begin());
            if (known == attributeNames_.end())
                attributeNames_.push_back(test.name);
        }
        // In "p, div[id]", p only sets a table entry while div[id] becomes a compound. A lone "*"
        // also becomes a compound, one without tests that accepts every element.
        if (!compound.anyType && compound.type != GUMBO_TAG_UNKNOWN && compound.tests.empty())
            typeOnly_[compound.type] = true;
        else
            alternatives_.push_back(std::move(compound));
        parser.skipBlanks();
    } while (parser.take(','));
    // Combinators and pseudo-classes stop here: in "div p" the blank is skipped, no comma follows
    // and p is left over.
    if (!parser.atEnd())
        parser.fail("unexpected character");
}

// The element's attributes that the selector names, each looked up on first use.
class CssSelector::Attributes {
  public:
    Attributes(const GumboNode* element, const std::vector<std::string>& names)
        : element_(element), names_(names) {}

    std::optional<std::string_view> value(std::size_t index) {
        // Only the first four names have a slot; later ones are looked up on each call.
        if (index >= cached)
            return html::attribute(element_, names_[index]);
        if (state_[index] == unknown) {
            const auto found = html::attribute(element_, names_[index]);
            state_[index] = found ? present : absent;
            values_[index] = found.value_or(std::string_view());
        }
        return state_[index] == present ? std::optional(values_[index]) : std::nullopt;
    }

  private:
    static constexpr std::size_t cached = 4;
    enum State : unsigned char { unknown, absent, present };
    const GumboNode* element_;
    const std::vector<std::string>& names_;
    // Value-initialisation gives zero, which is unknown, so every slot starts as not looked up.
    std::array<State, cached> state_{};
    std::array<std::string_view, cached> values_; // set where state_ is present
};

bool CssSelector::matches(const Compound& compound, const GumboNode* element, Attributes& attributes) {
    if (!compound.anyType) {
        // Known types compare by enum value, the rest by name.
        if (compound.type != GUMBO_TAG_UNKNOWN ? html::tag(element) != compound.type
                                               : html::tagName(element) != compound.typeName)
            return false;
    }
    for (const AttributeTest& test : compound.tests) {
        const auto value = attributes.value(test.attribute);
        // An absent attribute fails every operator, and one failed test rejects the whole
        // compound.
        if (!value)
            return false;
        switch (test.op) {
        case AttributeTest::Operator::exists:
            break;
        case AttributeTest::Operator::equals:
            if (*value != test.value)
                return false;
            break;
        case AttributeTest::Operator::contains:
            // find() reports an empty string at position 0 of any value, so the empty case needs
            // its own check.
            if (test.value.empty() || value->find(test.value) == std::string_view::npos)
                return false;
            break;
        }
    }
    return true;
}

bool CssSelector::matches(const GumboNode* element) const {
    // This has to come before the table lookup, which needs an element's tag as its index.
    if (!html::isElement(element))
        return false;
    if (typeOnly_[html::tag(element)])
        return true;
    Attributes attributes(element, attributeNames_);
    return std::any_of(
        alternatives_.begin(), alternatives_.end(),
        [element, &attributes](const Compound& compound) { return matches(compound, element, attributes); });
}

const GumboNode* CssSelector::first(const GumboNode* root) const {
    return html::findDescendant(root, [this](const GumboNode* element) { return matches(element); });
}

std::vector<const GumboNode*> CssSelector::all(const GumboNode* root) const {
    std::vector<const GumboNode*> result;
    html::findDescendant(root, [this, &result](const GumboNode* element) {
        if (matches(element))
            result.push_back(element);
        // Returning false keeps the walk going past each match, so it visits every descendant.
        return false;
    });
    return result;
}

} // namespace halcyra
