#pragma once

// A feed's XML parsed by libxml2 in recover mode: what can be read of a broken document is read. The
// parser reads the given bytes only: it loads no DTD and no external entity, touches no network, and
// expands no entity (entities a feed declares are read as their literal text, one level deep), so a
// hostile feed can neither read local files nor multiply itself. Its errors become one warning.

#include "indexer/feeds/feed_warnings.h"

#include <QByteArray>
#include <libxml/tree.h>

#include <memory>

namespace halcyra::indexer {

class XmlFeedDocument {
  public:
    // `utf8`: the feed as UTF-8 (its XML declaration's encoding is ignored). Throws FeedError when not
    // even a root element can be read.
    XmlFeedDocument(const QByteArray& utf8, FeedWarnings& warnings);

    xmlNode* root() const { return xmlDocGetRootElement(doc_.get()); }

    // Whether the element's end tag was read; one a cut-off document leaves open was not.
    static bool isClosed(const xmlNode* element);

  private:
    struct DocFree {
        void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
    };
    std::unique_ptr<xmlDoc, DocFree> doc_;
};

} // namespace halcyra::indexer
