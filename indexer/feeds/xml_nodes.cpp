/*
 * Finds elements and attributes in a libxml2 tree and turns their content into text, HTML or
 * addresses. Every search goes through isElement or the same two tests, inNamespace for declared
 * namespaces and isPrefixedName for undeclared prefixes, so sloppy feeds match in the same way
 * everywhere. Nodes are borrowed from the tree and must not outlive its document. Strings that
 * libxml2 allocates are held by small owning types and copied into Qt strings.
 */
#include "indexer/feeds/xml_nodes.h"

#include <libxml/xmlsave.h>

#include <algorithm>
#include <memory>

namespace halcyra::indexer {
namespace {

// Does not copy: the view is valid only while the tree is.
std::string_view view(const xmlChar* text) {
    return text ? std::string_view(reinterpret_cast<const char*>(text)) : std::string_view();
}

QString fromXml(const xmlChar* text) {
    return text ? QString::fromUtf8(reinterpret_cast<const char*>(text)) : QString();
}

struct XmlFree {
    void operator()(xmlChar* text) const { xmlFree(text); }
};
using XmlText = std::unique_ptr<xmlChar, XmlFree>;

struct BufferFree {
    void operator()(xmlBuffer* buffer) const { xmlBufferFree(buffer); }
};

// A namespace may be known by several addresses, and any of them matches. An empty one never does.
bool inNamespace(std::string_view uri, const FeedNamespace& ns) {
    return !uri.empty() && std::find(ns.uris.begin(), ns.uris.end(), uri) != ns.uris.end();
}

// "prefix:name", the name libxml2 gives an element or attribute whose prefix is not declared.
bool isPrefixedName(std::string_view written, const FeedNamespace& ns, std::string_view name) {
    // With the prefix "dc" and the name "creator" the length must be 2 + 1 + 7 = 10, as in
    // "dc:creator". The exact length leaves no room for anything between the two parts, and it
    // makes the index of the ":" valid.
    return !ns.prefix.empty() && written.size() == ns.prefix.size() + 1 + name.size() &&
           written.starts_with(ns.prefix) && written[ns.prefix.size()] == ':' && written.ends_with(name);
}

// Joins the text of all descendants in document order, without separators: "a<b>c</b>d" gives
// "acd". Comments and processing instructions add nothing.
void appendText(const xmlNode* node, QString& text) {
    for (const xmlNode* child = node->children; child; child = child->next) {
        switch (child->type) {
        case XML_TEXT_NODE:
        case XML_CDATA_SECTION_NODE:
            text += fromXml(child->content);
            break;
        // The children of a reference node lead to the entity's declaration, not to content of
        // this element, so they are not followed.
        case XML_ENTITY_REF_NODE:
            // An entity the document declares: its text as written, not expanded further.
            text += fromXml(child->content);
            break;
        case XML_ELEMENT_NODE:
            appendText(child, text);
            break;
        default:
            break;
        }
    }
}

void collect(xmlNode* node, const FeedNamespace& ns, std::string_view name, std::vector<xmlNode*>& found) {
    for (; node; node = node->next) {
        if (node->type != XML_ELEMENT_NODE)
            continue;
        if (isElement(node, ns, name))
            found.push_back(node);
        // A match is searched as well, so nested matches are found, each after the element that
        // holds it.
        collect(node->children, ns, name, found);
    }
}

} // namespace

bool isElement(const xmlNode* node, const FeedNamespace& ns, std::string_view name) {
    if (!node || node->type != XML_ELEMENT_NODE)
        return false;
    const std::string_view written = view(node->name);
    // An element with a namespace is judged by that alone, whatever prefix the feed chose for it.
    // The looser tests below are only for elements without one.
    if (node->ns && node->ns->href)
        return written == name && inNamespace(view(node->ns->href), ns);
    return (ns.unqualified && written == name) || isPrefixedName(written, ns, name);
}

xmlNode* childElement(const xmlNode* parent, const FeedNamespace& ns, std::string_view name) {
    for (xmlNode* child = parent ? parent->children : nullptr; child; child = child->next)
        if (isElement(child, ns, name))
            return child;
    return nullptr;
}

std::vector<xmlNode*> childElements(const xmlNode* parent, const FeedNamespace& ns, std::string_view name) {
    std::vector<xmlNode*> found;
    for (xmlNode* child = parent ? parent->children : nullptr; child; child = child->next)
        if (isElement(child, ns, name))
            found.push_back(child);
    return found;
}

std::vector<xmlNode*> descendantElements(xmlNode* root, const FeedNamespace& ns, std::string_view name) {
    std::vector<xmlNode*> found;
    if (!root)
        return found;
    if (isElement(root, ns, name))
        found.push_back(root);
    // Starts at the children, because collect also walks the siblings of the node it is given; the
    // root was tested above.
    collect(root->children, ns, name, found);
    return found;
}

QString textOf(const xmlNode* node) {
    QString text;
    if (node)
        appendText(node, text);
    return text;
}

// Writes out the children one after another into the same buffer, so the element's own tags are
// left out. The last two arguments ask for no indentation, since added white space would change
// the text.
QString innerXml(const xmlNode* node) {
    if (!node)
        return QString();
    const std::unique_ptr<xmlBuffer, BufferFree> buffer(xmlBufferCreate());
    for (xmlNode* child = node->children; child; child = child->next)
        xmlNodeDump(buffer.get(), node->doc, child, 0, 0);
    return QString::fromUtf8(reinterpret_cast<const char*>(xmlBufferContent(buffer.get())),
                             xmlBufferLength(buffer.get()));
}

// HTML comes in two forms. Written as real elements, it is serialised, since textOf would lose the
// tags. Escaped or in CDATA, "&lt;b&gt;hi&lt;/b&gt;" has already been turned by the parser into
// the text "<b>hi</b>", which is the HTML itself.
QString htmlOf(const xmlNode* node) {
    if (!node)
        return QString();
    for (const xmlNode* child = node->children; child; child = child->next)
        if (child->type == XML_ELEMENT_NODE)
            return innerXml(node);
    return textOf(node);
}

// Matches only an attribute without a namespace. A missing attribute and an empty one both give an
// empty string, so callers cannot tell them apart.
QString attributeOf(const xmlNode* node, const char* name) {
    if (!node || node->type != XML_ELEMENT_NODE)
        return QString();
    const XmlText value(xmlGetNoNsProp(node, reinterpret_cast<const xmlChar*>(name)));
    return fromXml(value.get());
}

QString attributeOf(const xmlNode* node, const FeedNamespace& ns, const char* name) {
    if (!node || node->type != XML_ELEMENT_NODE)
        return QString();
    for (const xmlAttr* attribute = node->properties; attribute; attribute = attribute->next) {
        const std::string_view written = view(attribute->name);
        // A bare attribute name does not match here, even for a namespace whose elements may go
        // without a prefix: "about" alone is not taken for "rdf:about".
        const bool named = attribute->ns && attribute->ns->href
                               ? written == name && inNamespace(view(attribute->ns->href), ns)
                               : isPrefixedName(written, ns, name);
        if (named) {
            const XmlText value(xmlNodeListGetString(node->doc, attribute->children, 1));
            return fromXml(value.get());
        }
    }
    return QString();
}

QUrl baseOf(const xmlNode* node, const QUrl& documentUrl) {
    std::vector<QString> bases;
    // Walks from the node outwards and stops at the document node, which is not an element.
    for (const xmlNode* at = node; at && at->type == XML_ELEMENT_NODE; at = at->parent) {
        const XmlText base(xmlGetNsProp(at, reinterpret_cast<const xmlChar*>("base"), XML_XML_NAMESPACE));
        if (base)
            bases.push_back(fromXml(base.get()).trimmed());
    }
    QUrl url = documentUrl;
    // Applied from the outermost inwards, since each base is relative to the one around it:
    // "/blog/" on the root and "posts/" on the item give "/blog/posts/". In the other order the
    // result would be "/blog/".
    for (auto base = bases.rbegin(); base != bases.rend(); ++base)
        url = url.resolved(QUrl(*base, QUrl::TolerantMode));
    return url;
}

// Blank or invalid references give an empty string, which lets callers such as readItem move on to
// their next source for a link.
QString resolveLink(const QString& reference, const QUrl& base) {
    const QString trimmed = reference.trimmed();
    if (trimmed.isEmpty())
        return QString();
    const QUrl url(trimmed, QUrl::TolerantMode);
    if (!url.isValid())
        return QString();
    return base.resolved(url).toString(QUrl::FullyEncoded);
}

// Looks at this element only. Unlike baseOf it does not climb to the parents, so an inherited
// xml:lang is not seen.
QString languageOf(const xmlNode* node) {
    if (!node || node->type != XML_ELEMENT_NODE)
        return QString();
    const XmlText language(xmlGetNsProp(node, reinterpret_cast<const xmlChar*>("lang"), XML_XML_NAMESPACE));
    return fromXml(language.get()).trimmed();
}

} // namespace halcyra::indexer
