/*
 * Pins down which CSS selectors CssSelector accepts and which elements they find in a parsed HTML
 * document. The table of cases runs through labels(), which parses a small page, applies the
 * selector from the document's root and reports the marked elements it found. The remaining tests
 * call the class directly, for searches that start at an inner element, for selectors that must be
 * rejected when constructed, and for the ones the extraction rules rely on.
 */
#include "reader_extraction/css_selector.h"
#include "reader_extraction/extraction_rules.h"
#include "reader_extraction/html_document.h"
#include "reader_extraction/html_node.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace halcyra::testing {
namespace {

// The data-k labels of the elements `selector` finds in `body`, in document order.
std::vector<std::string> labels(const char* selector, const char* body) {
    // The snippet is wrapped in a full page, so a selector also meets html, head and body. These
    // carry no data-k, and an element without one is left out of the result: a row can only notice
    // a wrong match on an element it has labelled.
    const HtmlDocument document(QStringLiteral("<!DOCTYPE html><html><head></head><body>") +
                                QString::fromUtf8(body) + QStringLiteral("</body></html>"));
    std::vector<std::string> result;
    // The labels are copied into strings, so the result stays valid after `document` and its nodes
    // are gone.
    for (const GumboNode* element : CssSelector(selector).all(document.root()))
        if (const auto label = html::attribute(element, "data-k"))
            result.emplace_back(*label);
    return result;
}

using Labels = std::vector<std::string>;

// One row of the table below; `expected` is empty where the selector is valid but must find
// nothing.
struct SelectorCase {
    const char* name;
    const char* selector;
    const char* body;
    Labels expected;
};

// Each row states what the selector means in CSS for an HTML document.
const SelectorCase selectorCases[] = {
    {"type matches regardless of source case",
     "p",
     "<p data-k=1></p><P data-k=2></P><div data-k=3></div>",
     {"1", "2"}},
    {"type in the selector is case-insensitive", "DIV", "<div data-k=1></div><span data-k=2></span>", {"1"}},
    {"unknown element types match by name",
     "my-widget",
     "<my-widget data-k=1></my-widget><div data-k=2></div>",
     {"1"}},
    {"universal", "*[data-k]", "<div data-k=1><b data-k=2></b></div>", {"1", "2"}},
    {"id is exact and case-sensitive",
     "#content1",
     "<div id=content1 data-k=1></div><div id=Content1 data-k=2></div><div id='content1 x' data-k=3></div>"
     "<div id=content10 data-k=4></div>",
     {"1"}},
    {"presence includes empty values",
     "[itemprop]",
     "<div itemprop data-k=1></div><div itemprop='' data-k=2></div><div data-k=3></div>",
     {"1", "2"}},
    {"equality is exact and case-sensitive",
     "[itemprop=\"articleBody\"]",
     "<div itemprop=articleBody data-k=1></div><div itemprop=articlebody data-k=2></div>"
     "<div itemprop='articleBody x' data-k=3></div>",
     {"1"}},
    {"equality with an empty value",
     "[title=\"\"]",
     "<div title data-k=1></div><div title=x data-k=2></div>",
     {"1"}},
    {"substring is case-sensitive",
     "[class*=\"comment\"]",
     "<div class=comment-list data-k=1></div><div class=nocomments data-k=2></div>"
     "<div class=Comments data-k=3></div><div id=comment data-k=4></div>",
     {"1", "2"}},
    {"an empty substring matches nothing", "[class*=\"\"]", "<div class=x data-k=1></div>", {}},
    {"attribute names are case-insensitive",
     "[role=\"main\"]",
     "<div ROLE=main data-k=1></div><div role=Main data-k=2></div>",
     {"1"}},
    {"attribute names in the selector are case-insensitive",
     "[ROLE=main]",
     "<div role=main data-k=1></div>",
     {"1"}},
    {"single quotes and bare values",
     "[name='og:image'],[property=description]",
     "<meta name=og:image data-k=1><meta property=description data-k=2>",
     {"1", "2"}},
    {"compound needs every part",
     "meta[name=\"author\"]",
     "<meta name=author data-k=1><div name=author data-k=2></div><meta name=Author data-k=3>",
     {"1"}},
    {"compound of id and attribute",
     "div#a[data-x]",
     "<div id=a data-x data-k=1></div><div id=a data-k=2></div><p id=a data-x data-k=3></p>",
     {"1"}},
    {"a list is in document order, each element once",
     "section,[class*=\"a\"],div",
     "<div class=a data-k=1><section class=ab data-k=2></section></div><p class=a data-k=3></p>",
     {"1", "2", "3"}},
    {"white space around list items", " p , span ", "<p data-k=1></p><span data-k=2></span>", {"1", "2"}},
};

class SelectorMeaning : public ::testing::TestWithParam<SelectorCase> {};

// Comparing whole lists also checks order and repeats: in the list row, the div with class a fits
// two of the three alternatives yet must appear once, as 1.
TEST_P(SelectorMeaning, FindsWhatCssFinds) {
    const SelectorCase& row = GetParam();
    EXPECT_EQ(labels(row.selector, row.body), row.expected) << row.name;
}

// Turns each row into a test of its own, so one failing row does not hide the others.
INSTANTIATE_TEST_SUITE_P(Cases, SelectorMeaning, ::testing::ValuesIn(selectorCases));

TEST(CssSelector, SearchesDescendantsOnly) {
    const HtmlDocument document(QStringLiteral("<div id=outer><div id=inner><p>x</p></div></div>"));
    const GumboNode* outer = CssSelector("#outer").first(document.root());
    ASSERT_NE(outer, nullptr);
    // The starting element is a div too, so a count of 1 shows that it is not part of its own
    // results.
    const auto divs = CssSelector("div").all(outer);
    ASSERT_EQ(divs.size(), 1u);
    EXPECT_EQ(html::attribute(divs[0], "id"), "inner");
    // The paragraph is a grandchild of `outer`: the search goes through all levels, not just
    // direct children.
    EXPECT_TRUE(CssSelector("p").matchesAnyDescendant(outer));
    EXPECT_FALSE(CssSelector("table").matchesAnyDescendant(outer));
}

// Parsing happens in the constructor, so an unsupported selector fails loudly there instead of
// quietly matching nothing. The texts cover an empty selector, descendant and child combinators,
// pseudo-classes and pseudo-elements, an operator other than = and *=, a dangling comma, and an
// unclosed bracket or quote.
TEST(CssSelector, RefusesFormsItDoesNotImplement) {
    for (const char* text :
         {"", "div p", "div > p", "a:hover", "[x", "[x~=y]", "div,", "[x=\"y]", "p::before"})
        EXPECT_THROW(CssSelector{text}, std::invalid_argument) << text;
}

TEST(CssSelector, ParsesEveryExtractionSelector) {
    namespace r = extraction_rules;
    // This list is kept by hand: a selector added to the extraction rules is checked here only
    // once it is named here as well.
    for (const char* text : {r::removalSelector, r::candidateSelector, r::leafSectionTestSelector,
                             r::paragraphSectionTestSelector, r::leadImageSelector, r::twitterImageSelector,
                             r::descriptionSelector, r::authorSelector, r::overrideSelector})
        EXPECT_NO_THROW(CssSelector{text}) << text;
}

} // namespace
} // namespace halcyra::testing
