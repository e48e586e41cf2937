/*
 * Parses a page into a gumbo tree and prunes it. The constructor converts the text to UTF-8, has
 * the markup measured before the parser sees it, parses either the page or nothing, and then
 * empties the templates. Later calls of removeAll unlink the elements a caller picks. Both walks
 * keep their own stack of nodes and shorten child vectors in place, leaving the memory of cut-off
 * nodes to the arena.
 */
#include "reader_extraction/html_document.h"

#include "reader_extraction/html_node.h"
#include "reader_extraction/markup_shape.h"

#include <string_view>
#include <vector>

namespace halcyra {
namespace {

GumboVector& children(GumboNode* node) {
    return node->type == GUMBO_NODE_DOCUMENT ? node->v.document.children : node->v.element.children;
}

// Template contents are a separate fragment in the DOM, never rendered: cut them off.
void dropTemplateContents(GumboNode* document) {
    std::vector<GumboNode*> stack{document};
    while (!stack.empty()) {
        GumboNode* node = stack.back();
        stack.pop_back();
        GumboVector& vector = children(node);
        for (unsigned i = 0; i < vector.length; ++i) {
            auto* child = static_cast<GumboNode*>(vector.data[i]);
            if (child->type == GUMBO_NODE_TEMPLATE)
                child->v.element.children.length = 0;
            else if (child->type == GUMBO_NODE_ELEMENT)
                stack.push_back(child);
        }
    }
}

} // namespace

HtmlDocument::HtmlDocument(const QString& html) : source_(html.toUtf8()) {
    GumboOptions options = arena_.options();
    options.max_errors = 0; // parse errors are of no use here; do not collect them
    parsed_ =
        MarkupShape::measure(std::string_view(source_.constData(), static_cast<std::size_t>(source_.size())))
            .withinLimits();
    // A page over the limits is replaced by empty input rather than skipping the parse, so output_
    // still gets a document node and root() and removeAll need no check of parsed().
    if (!parsed_)
        source_.clear();
    output_ = gumbo_parse_with_options(&options, source_.constData(), static_cast<size_t>(source_.size()));
    dropTemplateContents(output_->document);
}

void HtmlDocument::removeAll(const std::function<bool(const GumboNode*)>& remove) {
    std::vector<GumboNode*> stack{output_->document};
    while (!stack.empty()) {
        GumboNode* node = stack.back();
        stack.pop_back();
        GumboVector& vector = children(node);
        unsigned kept = 0;
        for (unsigned i = 0; i < vector.length; ++i) {
            auto* child = static_cast<GumboNode*>(vector.data[i]);
            const bool element = html::isElement(child);
            if (element && remove(child))
                continue;
            // Renumbering keeps nextElementSibling right, since it starts from this index. With
            // children a, b, c and b removed, c moves to slot 1 and the length becomes 2.
            child->index_within_parent = kept;
            vector.data[kept++] = child;
            if (element)
                stack.push_back(child);
        }
        vector.length = kept;
    }
}

} // namespace halcyra
