#pragma once

// A page parsed as an HTML5 document (gumbo: tree construction and repair as browsers do it), when its
// markup is within what the parser may be given (markup_shape.h); a page beyond that is not parsed at
// all and stays an empty document. As in a browser, the contents of template elements are not part of
// the document. Elements can be removed with their subtrees; everything else is read through
// html_node.h.

#include "reader_extraction/parser_arena.h"

#include <QByteArray>
#include <QString>
#include <gumbo.h>

#include <functional>

namespace halcyra {

class HtmlDocument {
  public:
    explicit HtmlDocument(const QString& html);
    HtmlDocument(const HtmlDocument&) = delete;
    HtmlDocument& operator=(const HtmlDocument&) = delete;

    // False when the page was too deeply nested or too large to parse.
    bool parsed() const { return parsed_; }

    // The document node: its descendants are the whole page.
    const GumboNode* root() const { return output_->document; }

    // Detaches every element for which `remove` is true from its parent, together with its subtree.
    // Elements are asked parents first; the elements of a removed subtree are not asked.
    void removeAll(const std::function<bool(const GumboNode*)>& remove);

  private:
    QByteArray source_; // the parser's tree points into it
    ParserArena arena_; // holds the whole tree, freed with the document
    GumboOutput* output_ = nullptr;
    bool parsed_ = false;
};

} // namespace halcyra
