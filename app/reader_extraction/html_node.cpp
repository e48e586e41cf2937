/*
 * Reads a gumbo tree without changing it: names and attributes of one element, its neighbours, and
 * walks over everything below a node. The walks push children last to first on their own stack, so
 * that the first child is popped first and results come in document order. Views returned by
 * attribute() point into the tree and are valid only as long as it is; the QString and std::string
 * results are copies.
 */
#include "reader_extraction/html_node.h"

#include "reader_extraction/text_whitespace.h"

#include <algorithm>

namespace halcyra::html {
namespace {

char lowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// The NUL-terminated `text` equals `name`, ignoring ASCII case (read no further than needed).
bool namedIgnoringAsciiCase(const char* text, std::string_view name) {
    for (const char c : name) {
        // The NUL test comes first, so a text shorter than the name ends the comparison: "id"
        // against "idx" stops at the third character.
        if (*text == '\0' || lowerAscii(*text) != lowerAscii(c))
            return false;
        ++text;
    }
    // Rejects a text that merely begins with the name, such as "hrefs" for "href".
    return *text == '\0';
}

} // namespace

std::string tagName(const GumboNode* element) {
    const GumboTag t = tag(element);
    if (t != GUMBO_TAG_UNKNOWN)
        return gumbo_normalized_tagname(t);
    // Works on a copy of the piece, because gumbo_tag_from_original_text narrows it in place from
    // the whole tag to the bare name. The node keeps its original text.
    GumboStringPiece piece = element->v.element.original_tag;
    gumbo_tag_from_original_text(&piece);
    // An element the parser inserted itself has no original text; its null pointer must not reach
    // the std::string constructor.
    std::string name(piece.data ? piece.data : "", piece.length);
    std::transform(name.begin(), name.end(), name.begin(), lowerAscii);
    return name;
}

std::optional<std::string_view> attribute(const GumboNode* element, std::string_view name) {
    const GumboVector& attributes = element->v.element.attributes;
    for (unsigned i = 0; i < attributes.length; ++i) {
        const auto* attr = static_cast<const GumboAttribute*>(attributes.data[i]);
        if (namedIgnoringAsciiCase(attr->name, name))
            return std::string_view(attr->value);
    }
    return std::nullopt;
}

QString attributeText(const GumboNode* element, std::string_view name) {
    const auto value = attribute(element, name);
    // An absent attribute and an empty one both give an empty string here; attribute() tells them
    // apart.
    return value ? QString::fromUtf8(value->data(), static_cast<qsizetype>(value->size())) : QString();
}

const GumboNode* parentElement(const GumboNode* node) {
    // The document node has a null parent, which isElement accepts and answers with false.
    return isElement(node->parent) ? node->parent : nullptr;
}

std::vector<const GumboNode*> childElements(const GumboNode* node) {
    std::vector<const GumboNode*> result;
    const GumboVector& children = childNodes(node);
    for (unsigned i = 0; i < children.length; ++i) {
        const auto* child = static_cast<const GumboNode*>(children.data[i]);
        if (isElement(child))
            result.push_back(child);
    }
    return result;
}

bool hasChildElement(const GumboNode* node) {
    const GumboVector& children = childNodes(node);
    for (unsigned i = 0; i < children.length; ++i)
        if (isElement(static_cast<const GumboNode*>(children.data[i])))
            return true;
    return false;
}

const GumboNode* nextElementSibling(const GumboNode* node) {
    if (!node->parent)
        return nullptr;
    const GumboVector& siblings = childNodes(node->parent);
    for (unsigned i = static_cast<unsigned>(node->index_within_parent) + 1; i < siblings.length; ++i) {
        const auto* sibling = static_cast<const GumboNode*>(siblings.data[i]);
        if (isElement(sibling))
            return sibling;
    }
    return nullptr;
}

std::vector<const GumboNode*> descendantElements(const GumboNode* root) {
    std::vector<const GumboNode*> result;
    // The visitor returns false each time, so the search never stops early and collects every
    // element.
    findDescendant(root, [&result](const GumboNode* element) {
        result.push_back(element);
        return false;
    });
    return result;
}

ElementTree elementTree(const GumboNode* root) {
    ElementTree tree;
    std::vector<std::pair<const GumboNode*, int>> stack;
    // The index travels with each child because the parent's place in the list is known only once
    // it has been popped. For a root holding a div with a p inside, then a ul, elements is div, p,
    // ul and parents is -1, 0, -1. A parent stands before its children, so going through the list
    // backwards adds up children before their parent.
    const auto pushChildren = [&stack](const GumboNode* node, int index) {
        const GumboVector& children = childNodes(node);
        for (unsigned i = children.length; i-- > 0;) {
            const auto* child = static_cast<const GumboNode*>(children.data[i]);
            if (isElement(child))
                stack.emplace_back(child, index);
        }
    };
    // For a text or comment node the child vector would be read from the wrong union member, so
    // such a root gives an empty tree.
    if (root->type == GUMBO_NODE_DOCUMENT || isElement(root))
        pushChildren(root, -1);
    while (!stack.empty()) {
        const auto [node, parent] = stack.back();
        stack.pop_back();
        const auto index = static_cast<int>(tree.elements.size());
        tree.elements.push_back(node);
        tree.parents.push_back(parent);
        pushChildren(node, index);
    }
    return tree;
}

namespace {

// Calls `take` with the text of every text node below `node`, in document order.
template <typename Take> void forEachText(const GumboNode* node, Take&& take) {
    // The stack starts with the node itself, so a text node passed in yields its own text.
    std::vector<const GumboNode*> stack{node};
    while (!stack.empty()) {
        const GumboNode* current = stack.back();
        stack.pop_back();
        switch (current->type) {
        case GUMBO_NODE_TEXT:
        case GUMBO_NODE_WHITESPACE:
        case GUMBO_NODE_CDATA:
            take(std::string_view(current->v.text.text));
            break;
        case GUMBO_NODE_DOCUMENT:
        case GUMBO_NODE_ELEMENT:
        case GUMBO_NODE_TEMPLATE: {
            const GumboVector& children = childNodes(current);
            for (unsigned i = children.length; i-- > 0;)
                stack.push_back(static_cast<const GumboNode*>(children.data[i]));
            break;
        }
        case GUMBO_NODE_COMMENT:
            break;
        }
    }
}

} // namespace

QString text(const GumboNode* node) {
    std::string utf8;
    forEachText(node, [&utf8](std::string_view piece) { utf8 += piece; });
    return QString::fromStdString(utf8);
}

qsizetype cleanedLength(const GumboNode* node) {
    CleanLength length;
    forEachText(node, [&length](std::string_view piece) { length.add(piece); });
    return length.length();
}

} // namespace halcyra::html
