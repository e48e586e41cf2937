#include "reader_extraction/html_document.h"

#include "reader_extraction/css_selector.h"
#include "reader_extraction/html_node.h"

namespace halcyra {
namespace {

GumboOptions parserOptions() {
    GumboOptions options = kGumboDefaultOptions;
    options.max_errors = 0; // parse errors are of no use here; do not collect them
    return options;
}

GumboVector& children(GumboNode* node) {
    return node->type == GUMBO_NODE_DOCUMENT ? node->v.document.children : node->v.element.children;
}

} // namespace

HtmlDocument::HtmlDocument(const QString& html) : source_(html.toUtf8()) {
    const GumboOptions options = parserOptions();
    output_ = gumbo_parse_with_options(&options, source_.constData(), static_cast<size_t>(source_.size()));
}

HtmlDocument::~HtmlDocument() {
    for (auto it = shortened_.rbegin(); it != shortened_.rend(); ++it)
        it->first->length = it->second;
    const GumboOptions options = parserOptions();
    gumbo_destroy_output(&options, output_);
}

void HtmlDocument::detachChild(GumboVector& vector, unsigned index) {
    shortened_.emplace_back(&vector, vector.length);
    void* detached = vector.data[index];
    for (unsigned i = index; i + 1 < vector.length; ++i) {
        vector.data[i] = vector.data[i + 1];
        static_cast<GumboNode*>(vector.data[i])->index_within_parent = i;
    }
    vector.data[vector.length - 1] = detached;
    --vector.length;
}

void HtmlDocument::removeAll(const CssSelector& selector) {
    std::vector<GumboNode*> stack{output_->document};
    while (!stack.empty()) {
        GumboNode* node = stack.back();
        stack.pop_back();
        GumboVector& vector = children(node);
        for (unsigned i = 0; i < vector.length;) {
            auto* child = static_cast<GumboNode*>(vector.data[i]);
            if (!html::isElement(child)) {
                ++i;
            } else if (selector.matches(child)) {
                detachChild(vector, i);
            } else {
                stack.push_back(child);
                ++i;
            }
        }
    }
}

} // namespace halcyra
