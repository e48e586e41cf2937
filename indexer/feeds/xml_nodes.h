#pragma once

// Reading the elements of a feed parsed by libxml2: finding them by namespace and name, their text, their
// markup, their attributes and the address their links resolve against.

#include "indexer/feeds/feed_namespace.h"

#include <QString>
#include <QUrl>
#include <libxml/tree.h>

#include <string_view>
#include <vector>

namespace halcyra::indexer {

bool isElement(const xmlNode* node, const FeedNamespace& ns, std::string_view name);

// The first child element of that name, or null.
xmlNode* childElement(const xmlNode* parent, const FeedNamespace& ns, std::string_view name);
std::vector<xmlNode*> childElements(const xmlNode* parent, const FeedNamespace& ns, std::string_view name);

// Every element of that name below `root` (and `root` itself), in document order.
std::vector<xmlNode*> descendantElements(xmlNode* root, const FeedNamespace& ns, std::string_view name);

// The text of an element and of everything inside it; empty for null.
QString textOf(const xmlNode* node);
// The children of an element as XML markup.
QString innerXml(const xmlNode* node);
// What an element that holds HTML holds: its text, or, when elements were written straight into it, its
// markup.
QString htmlOf(const xmlNode* node);

// An attribute in no namespace; empty when absent.
QString attributeOf(const xmlNode* node, const char* name);
// An attribute in a namespace (or under its customary prefix, undeclared).
QString attributeOf(const xmlNode* node, const FeedNamespace& ns, const char* name);

// The address relative references at `node` resolve against: the document's address with the xml:base
// attributes of the node and its ancestors applied, outermost first.
QUrl baseOf(const xmlNode* node, const QUrl& documentUrl);
// `reference` (trimmed) resolved against `base`, fully encoded; empty for an empty reference.
QString resolveLink(const QString& reference, const QUrl& base);

// The xml:lang of the element itself; empty when absent.
QString languageOf(const xmlNode* node);

} // namespace halcyra::indexer
