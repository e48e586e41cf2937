/*
 * Compares the nesting depth that MarkupShape estimates from raw markup with the tree gumbo really
 * builds from the same bytes. The parameterized test takes each case through both and accepts a
 * difference only upwards, by the slack of the case. A second test leaves gumbo out and checks
 * where withinLimits() changes its answer for depth, item count, attributes and formatting
 * elements that are opened again.
 */
#include "reader_extraction/markup_shape.h"
#include "reader_extraction/parser_arena.h"

#include <gtest/gtest.h>
#include <gumbo.h>

#include <string>
#include <utility>
#include <vector>

namespace halcyra::testing {
namespace {

// Repetition makes a wrong rule show: a depth error made once per unit adds up over all the units,
// so it cannot hide as a difference of one.
std::string repeat(const std::string& unit, int times) {
    std::string text;
    for (int i = 0; i < times; ++i)
        text += unit;
    return text;
}

// How many elements enclose the most deeply placed text when gumbo parses `html` (html and body
// included): the deepest the parser's stack of open elements went where text is.
int deepestTextDepth(const std::string& html) {
    // The parse options come from the arena, so it stays alive until the walk below has finished
    // reading the tree.
    ParserArena arena;
    const GumboOptions options = arena.options();
    const GumboOutput* output = gumbo_parse_with_options(&options, html.data(), html.size());
    int deepest = 0;
    // An explicit stack rather than recursion, so that deeply nested input does not use up the
    // call stack. The order of the visits does not matter, as only a maximum is kept.
    std::vector<std::pair<const GumboNode*, int>> stack{{output->document, 0}};
    while (!stack.empty()) {
        const auto [node, depth] = stack.back();
        stack.pop_back();
        if (node->type == GUMBO_NODE_TEXT) {
            // The depth counts steps from the document node, so one is taken off to leave just the
            // enclosing elements. Text directly in body: document 0, html 1, body 2, text 3, which
            // gives 2.
            deepest = std::max(deepest, depth - 1);
            continue;
        }
        // The node's data is a union, and v.element may be read only for elements and templates.
        // Comments and text made up of white space end here, so neither adds to the depth.
        if (node->type != GUMBO_NODE_DOCUMENT && node->type != GUMBO_NODE_ELEMENT &&
            node->type != GUMBO_NODE_TEMPLATE)
            continue;
        const GumboVector& children =
            node->type == GUMBO_NODE_DOCUMENT ? node->v.document.children : node->v.element.children;
        for (unsigned i = 0; i < children.length; ++i)
            stack.emplace_back(static_cast<const GumboNode*>(children.data[i]), depth + 1);
    }
    return deepest;
}

// A unit without text would add open elements that deepestTextDepth() does not see, and the
// comparison would then fail although the model is right.
struct ShapeCase {
    const char* name;
    std::string html; // text sits at the deepest point of every repetition
    int slack = 0;    // elements the model may keep open beyond the parser (where it cannot be exact)
};

// GoogleTest finds this by argument lookup and prints the name of a failing case instead of its
// raw bytes.
void PrintTo(const ShapeCase& row, std::ostream* os) {
    *os << row.name;
}

class MarkupDepth : public ::testing::TestWithParam<ShapeCase> {};

// The measured depth is the parser's own, rule by rule: a model that closes elements the parser keeps
// open would let a crafted page past the limits.
TEST_P(MarkupDepth, FollowsTheParser) {
    const ShapeCase& row = GetParam();
    const MarkupShape shape = MarkupShape::measure(row.html);
    // Being fatal, this check ends the case before gumbo is given markup that the limits refuse.
    ASSERT_TRUE(shape.withinLimits());
    const int parser = deepestTextDepth(row.html);
    // The two bounds together mean equality when slack is 0. The lower one must never be loosened,
    // while the upper one keeps the model from counting elements the parser has already closed.
    EXPECT_GE(shape.depth(), parser);
    EXPECT_LE(shape.depth(), parser + row.slack);
}

// Forty nested divs give 42 with html and body, whereas forty p tags stay at 3, since each closes
// the one before. A model that missed that rule would report 42 there too.
INSTANTIATE_TEST_SUITE_P(
    Rules, MarkupDepth,
    ::testing::Values(
        ShapeCase{"nested blocks", repeat("<div>x", 40)},
        ShapeCase{"an open p is closed by the next", repeat("<p>x", 40)},
        ShapeCase{"a block closes an open p", repeat("<p>x<div>x", 20)},
        ShapeCase{"list items close, lists nest", repeat("<ul><li>x<li>x", 20)},
        ShapeCase{"dt and dd close each other", repeat("<dl><dt>x<dd>x<dt>x", 20)},
        ShapeCase{"headings close headings", repeat("<h1>x<h2>x", 20)},
        ShapeCase{"cells and rows close", "<table>" + repeat("<tr><td>x<td>x<th>x", 30) + "</table>x"},
        ShapeCase{"tables nest in cells", repeat("<table><tr><td>x", 20)},
        ShapeCase{"a table keeps an open p without a doctype", repeat("<p>x<table><tr><td>x", 10)},
        ShapeCase{"a table closes an open p with a doctype",
                  "<!DOCTYPE html>" + repeat("<p>x<table><tr><td>x", 10)},
        ShapeCase{"a new a closes the open one", repeat("<a href=#>x<a href=#>x", 20)},
        ShapeCase{"formatting is opened again after a block ends",
                  repeat("<div><b class=k>x<i>x</div>x", 20)},
        ShapeCase{"misnested formatting", repeat("<b>x<div>x</b>x<p>x", 20), 1},
        ShapeCase{"identical formatting is opened again at most three times",
                  "<div>" + repeat("<font color=red>x", 30) + "</div>" + repeat("<div>", 40) + "x"},
        ShapeCase{"a select ignores blocks", repeat("<select><option>x<div>x", 20)},
        ShapeCase{"self-closing is ignored in HTML", repeat("<div/>x", 30)},
        ShapeCase{"self-closing closes in SVG", "<svg>" + repeat("<g><path d=M0/>x", 30)},
        ShapeCase{"HTML breaks out of SVG", repeat("<svg><g>x<div>x", 15)},
        ShapeCase{"SVG and MathML integration points",
                  repeat("<svg><foreignObject><div>x", 10) + repeat("<math><mi><span>x", 10)},
        ShapeCase{"an end tag passes inline elements", repeat("<div><span><span>x</div>x", 20)},
        ShapeCase{"an end tag stops at a special element", repeat("<span><div></span>x", 20)},
        ShapeCase{"a button closes a button", repeat("<button>x<button>x", 20)},
        ShapeCase{"a form in a form is ignored", repeat("<form><div>x<form>x", 10)},
        ShapeCase{"captions close", repeat("<table><caption>x<tr><td>x", 10)},
        ShapeCase{"template contents are parsed", repeat("<template><div>x", 10)},
        ShapeCase{"table parts open directly in a template",
                  repeat("<table><template><tr><td>x", 10) + repeat("<select><template><div>x", 10)},
        ShapeCase{"a template that started like a body ignores table parts",
                  repeat("<template><p>x<td>x", 10)},
        ShapeCase{"raw text holds no tags",
                  repeat("<title><div></title><textarea><div></TEXTAREA ><style><div></style>"
                         "<xmp><div></xmp><iframe><div></iframe>x",
                         5) +
                      repeat("<div>x", 5)},
        ShapeCase{"script escapes",
                  "<script><!--<script></script><div></div>--></script><script><!--></script>"
                  "<script>a<b</script>" +
                      repeat("<div>x", 5)},
        ShapeCase{"comments", "<!-- <div> --><!--><div>x<!---><div>x<!-- -- --!><div>x<!--->--><div>x"},
        ShapeCase{"bogus comments and stray end tags", "<?php <div> ?><!doctype html></ div></><div>x"}));

TEST(MarkupShape, CountsAgainstTheParserLimits) {
    const MarkupShape::Limits limits = MarkupShape::parserLimits;
    struct Row {
        const char* name;
        std::string html;
        bool within;
    };
    // Builds " a0 a1 ... a5999", all different names, so none of them can be dropped as a
    // duplicate.
    const std::string attributes = [] {
        std::string text;
        for (int i = 0; i < 6000; ++i)
            text += " a" + std::to_string(i);
        return text;
    }();
    // Different ids keep the bolds from counting as identical, so the rule that reopens at most
    // three of a kind does not thin them out. By HTML's rules the text in each later div reopens
    // all 300, which over 3000 divs makes 900,000 elements from a short page.
    std::string distinctBolds;
    for (int i = 0; i < 300; ++i)
        distinctBolds += "<b id=" + std::to_string(i) + ">";
    // The depth rows leave room for html and body, hence the minus 2 at the boundary. The br rows
    // fit a count in which each tag takes two items. The 200 characters of attributes hold 53
    // names, so a thousand such tags carry 53,000, far more than the refused tag with 6000: what
    // matters is how many share one tag, as checking names pairwise for duplicates grows with the
    // square.
    const Row rows[] = {
        {"deepest allowed nesting", repeat("<div>", limits.depth - 2), true},
        {"one level deeper", repeat("<div>", limits.depth - 1), false},
        {"most items", repeat("<br>", static_cast<int>(limits.items / 2)), true},
        {"one item more", repeat("<br>", static_cast<int>(limits.items / 2)) + "<br>", false},
        {"a tag with many distinct attributes", "<div" + attributes + ">x</div>", false},
        {"many tags with some attributes", repeat("<div" + attributes.substr(0, 200) + ">x</div>", 1000),
         true},
        {"formatting elements opened again in every block",
         "<div>" + distinctBolds + "</div>" + repeat("<div>x</div>", 3000), false},
    };
    for (const Row& row : rows)
        EXPECT_EQ(MarkupShape::measure(row.html).withinLimits(), row.within) << row.name;
}

} // namespace
} // namespace halcyra::testing
