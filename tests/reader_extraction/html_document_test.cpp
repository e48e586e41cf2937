/*
 * Parses small literal pages into an HtmlDocument and checks the resulting tree through
 * CssSelector and the html helper functions. One test edits the tree and then looks for leftovers;
 * the other queries a page holding two templates without changing it.
 */
#include "reader_extraction/css_selector.h"
#include "reader_extraction/html_document.h"
#include "reader_extraction/html_node.h"

#include <gtest/gtest.h>

namespace halcyra::testing {
namespace {

TEST(HtmlDocument, RemovesMatchesWithTheirSubtrees) {
    HtmlDocument document(QStringLiteral(
        "<div id=a>keep<nav id=n>gone<p>gone too</p></nav><p id=b>stay</p><aside>x</aside></div>"));
    const CssSelector furniture("nav,aside");
    // The lambda borrows the selector by reference, which is enough here because removeAll() gets
    // a temporary callable and the selector outlives the statement.
    document.removeAll([&furniture](const GumboNode* element) { return furniture.matches(element); });
    const GumboNode* a = CssSelector("#a").first(document.root());
    ASSERT_NE(a, nullptr);
    // The p inside nav goes with it, and the texts on both sides join without a separator.
    EXPECT_EQ(html::text(a), QStringLiteral("keepstay"));
    EXPECT_EQ(CssSelector("#n").first(document.root()), nullptr);
    const auto children = html::childElements(a);
    ASSERT_EQ(children.size(), 1u);
    EXPECT_EQ(html::attribute(children[0], "id"), "b");
    EXPECT_EQ(html::nextElementSibling(children[0]), nullptr);
}

TEST(HtmlDocument, TemplateContentsAreNotPartOfTheDocument) {
    const HtmlDocument document(QStringLiteral("<head><template><p id=h>in head</p></template></head>"
                                               "<body><div id=a>one<template id=t><p id=p>hidden</p>"
                                               "<td>cell</template>two</div></body>"));
    EXPECT_EQ(html::text(document.root()), QStringLiteral("onetwo"));
    EXPECT_EQ(CssSelector("p").first(document.root()), nullptr);
    const GumboNode* templ = CssSelector("#t").first(document.root());
    ASSERT_NE(templ, nullptr);
    // The template element itself can still be found, but its p is not reported as a child.
    EXPECT_FALSE(html::hasChildElement(templ));
}

} // namespace
} // namespace halcyra::testing
