#pragma once

// Read-only helpers over the nodes of a parsed HTML5 tree (gumbo). Elements include template elements;
// text is the text of text, white-space and CDATA nodes (never comments).
//
// Every walk is iterative, so a deeply nested page cannot exhaust the stack of the worker thread.

#include <QString>
#include <gumbo.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace halcyra::html {

inline bool isElement(const GumboNode* node) {
    return node && (node->type == GUMBO_NODE_ELEMENT || node->type == GUMBO_NODE_TEMPLATE);
}

// The child nodes of a document or element.
inline const GumboVector& childNodes(const GumboNode* node) {
    return node->type == GUMBO_NODE_DOCUMENT ? node->v.document.children : node->v.element.children;
}

inline GumboTag tag(const GumboNode* element) {
    return element->v.element.tag;
}

// The lower-cased tag name ("div"; an unknown element's own name in lower case).
std::string tagName(const GumboNode* element);

// The attribute's value, or nothing when the element has no such attribute (names are ASCII
// case-insensitive, as in HTML).
std::optional<std::string_view> attribute(const GumboNode* element, std::string_view name);
QString attributeText(const GumboNode* element, std::string_view name); // absent: empty

// The parent when it is an element; nothing for the root element and detached nodes.
const GumboNode* parentElement(const GumboNode* node);

std::vector<const GumboNode*> childElements(const GumboNode* node);
bool hasChildElement(const GumboNode* node);
const GumboNode* nextElementSibling(const GumboNode* node);

// All descendant elements of `root` (not `root` itself) in document order.
std::vector<const GumboNode*> descendantElements(const GumboNode* root);

// The same elements, each with the position in that list of its parent element (-1 for the children of
// `root`), so that values can be summed up the tree without looking elements up.
struct ElementTree {
    std::vector<const GumboNode*> elements;
    std::vector<int> parents;
};
ElementTree elementTree(const GumboNode* root);

// Calls `visit` for each descendant element in document order until it returns true; returns that element.
template <typename Predicate> const GumboNode* findDescendant(const GumboNode* root, Predicate&& visit) {
    std::vector<const GumboNode*> stack;
    const auto pushChildren = [&stack](const GumboNode* node) {
        const GumboVector& children = childNodes(node);
        for (unsigned i = children.length; i-- > 0;) {
            const auto* child = static_cast<const GumboNode*>(children.data[i]);
            if (isElement(child))
                stack.push_back(child);
        }
    };
    if (root->type == GUMBO_NODE_DOCUMENT || isElement(root))
        pushChildren(root);
    while (!stack.empty()) {
        const GumboNode* node = stack.back();
        stack.pop_back();
        if (visit(node))
            return node;
        pushChildren(node);
    }
    return nullptr;
}

// The concatenation of all text below `node`, in document order.
QString text(const GumboNode* node);

// The length of clean(text(node)), counted without building the text.
qsizetype cleanedLength(const GumboNode* node);

} // namespace halcyra::html
