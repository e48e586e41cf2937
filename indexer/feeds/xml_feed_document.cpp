/*
 * Parses a feed with libxml2 in recover mode and keeps the resulting tree for as long as the
 * object lives. Two callbacks are hooked into the parser: one counts errors and keeps the first,
 * the other marks each element whose end the parser reports. The marks stay in the tree, so
 * isClosed can be asked about an element long after parsing, when the parser context is gone.
 */
#include "indexer/feeds/xml_feed_document.h"

#include "indexer/feeds/feed_error.h"

#include <QString>
#include <libxml/SAX2.h>
#include <libxml/parser.h>

#include <climits>
#include <mutex>

namespace halcyra::indexer {
namespace {

// What isClosed() looks for in an element's application data.
char closedMark;

struct ParseErrors {
    int count = 0;
    QString first;
    int line = 0;
};

// Feeds are read from their bytes alone: every external entity or DTD the parser would load is refused.
xmlParserInputPtr refuseExternalEntity(const char*, const char*, xmlParserCtxtPtr) {
    return nullptr;
}

// The entity loader is one setting for the whole process, so other users of libxml2 in it are
// refused external entities too. call_once keeps threads that parse their first feeds together
// from setting it up twice.
void setUpParser() {
    static std::once_flag once;
    std::call_once(once, [] {
        xmlInitParser();
        xmlSetExternalEntityLoader(refuseExternalEntity);
    });
}

void collectError(void* userData, xmlErrorPtr error) {
    auto* context = static_cast<xmlParserCtxtPtr>(userData);
    auto* errors = static_cast<ParseErrors*>(context->_private);
    // Mere warnings are not counted, so a feed that only causes those is not reported as
    // malformed.
    if (!error || error->level < XML_ERR_ERROR)
        return;
    // Later errors often follow from the first, so only its text and line are kept. The message is
    // copied, as libxml2 owns the original.
    if (errors->count++ == 0) {
        errors->first = QString::fromUtf8(error->message ? error->message : "").trimmed();
        errors->line = error->line;
    }
}

// The tree builder's end of an element, marking the element as closed first.
void endElement(void* userData, const xmlChar* name, const xmlChar* prefix, const xmlChar* uri) {
    auto* context = static_cast<xmlParserCtxtPtr>(userData);
    // This must come before the call below, which makes the parent the current node; afterwards
    // the mark would land on the parent.
    if (context->node)
        context->node->_private = &closedMark;
    xmlSAX2EndElementNs(userData, name, prefix, uri);
}

} // namespace

XmlFeedDocument::XmlFeedDocument(const QByteArray& utf8, FeedWarnings& warnings) {
    setUpParser();
    ParseErrors errors;
    xmlParserCtxtPtr context = xmlNewParserCtxt();
    if (!context)
        throw FeedError(QStringLiteral("out of memory"));
    // collectError finds the counters through this pointer. They live on this stack frame, and the
    // context is freed before it ends.
    context->_private = &errors;
    context->sax->serror = collectError;
    context->sax->endElementNs = endElement;
    // No XML_PARSE_NOENT (entity expansion), XML_PARSE_DTDLOAD or XML_PARSE_HUGE (no limits).
    const int options = XML_PARSE_RECOVER | XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING |
                        XML_PARSE_IGNORE_ENC | XML_PARSE_NOCDATA;
    // libxml2 takes the length as an int, so a larger size is cut to INT_MAX instead of wrapping
    // to a negative number.
    const int size = static_cast<int>(std::min<qsizetype>(utf8.size(), INT_MAX));
    doc_.reset(xmlCtxtReadMemory(context, utf8.constData(), size, nullptr, "UTF-8", options));
    // Freeing the context leaves the tree alone; doc_ owns it by now.
    xmlFreeParserCtxt(context);
    if (errors.count)
        warnings.add(QStringLiteral("xml"),
                     QStringLiteral("the XML is not well-formed (%1; the first, line %2: %3)")
                         .arg(errors.count == 1 ? QStringLiteral("1 error")
                                                : QStringLiteral("%1 errors").arg(errors.count))
                         .arg(errors.line)
                         .arg(errors.first));
    // The warning is added before this throw, so the caller's list has the parser's first error
    // even when nothing could be read.
    if (!root())
        throw FeedError(QStringLiteral("no XML element can be read"));
}

bool XmlFeedDocument::isClosed(const xmlNode* element) {
    return element && element->_private == &closedMark;
}

} // namespace halcyra::indexer
