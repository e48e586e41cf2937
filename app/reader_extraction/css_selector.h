#pragma once

// A CSS selector over gumbo elements, for the forms extraction uses: type selectors and `*`, `#id`,
// `[attr]`, `[attr="v"]`, `[attr*="v"]` (values quoted or bare), compounds of these and comma-separated
// lists. Matching follows CSS in an HTML document: type and attribute names are ASCII case-insensitive,
// attribute values and ids are compared case-sensitively, and `[attr*=""]` matches nothing.
// Combinators and pseudo-classes are not supported: parsing them throws std::invalid_argument.

#include <gumbo.h>

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace halcyra {

class CssSelector {
  public:
    explicit CssSelector(std::string_view text);

    bool matches(const GumboNode* element) const;

    // The first descendant of `root` (not `root` itself) that matches, in document order, or null.
    const GumboNode* first(const GumboNode* root) const;
    std::vector<const GumboNode*> all(const GumboNode* root) const;
    bool matchesAnyDescendant(const GumboNode* root) const { return first(root) != nullptr; }

  private:
    struct AttributeTest {
        enum class Operator { exists, equals, contains };
        std::string name;
        Operator op = Operator::exists;
        std::string value;
        std::size_t attribute = 0; // index of `name` in attributeNames_
    };
    struct Compound {
        bool anyType = true;
        GumboTag type = GUMBO_TAG_UNKNOWN;
        std::string typeName; // lower case; compared by name when `type` is unknown to the parser
        std::vector<AttributeTest> tests;
    };
    class Attributes;

    static bool matches(const Compound& compound, const GumboNode* element, Attributes& attributes);

    // Alternatives that are a known element type alone, as a table by tag; all others in order.
    std::array<bool, GUMBO_TAG_LAST + 1> typeOnly_{};
    std::vector<Compound> alternatives_;
    // Every attribute name the tests use, so that each is looked up once per element.
    std::vector<std::string> attributeNames_;
};

} // namespace halcyra
