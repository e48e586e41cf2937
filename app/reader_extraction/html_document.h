#pragma once

// A page parsed as an HTML5 document (gumbo: tree construction and repair as browsers do it).
// Elements can be removed with their subtrees; everything else is read through html_node.h.

#include <QByteArray>
#include <QString>
#include <gumbo.h>

#include <utility>
#include <vector>

namespace halcyra {

class CssSelector;

class HtmlDocument {
  public:
    explicit HtmlDocument(const QString& html);
    ~HtmlDocument();
    HtmlDocument(const HtmlDocument&) = delete;
    HtmlDocument& operator=(const HtmlDocument&) = delete;

    // The document node: its descendants are the whole page.
    const GumboNode* root() const { return output_->document; }

    // Detaches every element that matches `selector` from its parent, together with its subtree
    // (matches inside a removed subtree go with it).
    void removeAll(const CssSelector& selector);

  private:
    void detachChild(GumboVector& children, unsigned index);

    QByteArray source_; // the parser's tree points into it
    GumboOutput* output_ = nullptr;
    // Children vectors shortened by removals, with their length before the first removal. Detached
    // nodes stay at the end of their old vector so that the parser still frees them.
    std::vector<std::pair<GumboVector*, unsigned>> shortened_;
};

} // namespace halcyra
