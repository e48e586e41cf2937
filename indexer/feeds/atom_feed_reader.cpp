/*
 * Turns the XML tree of an Atom feed into a ParsedFeed. readAtomFeed first settles which namespace
 * the feed's elements are in and hands that choice to each helper, so feed and entries are matched
 * alike. It reads the feed's own fields and authors, then gives each complete entry to readEntry,
 * which falls back to those authors. Titles, summaries and contents go through readText, which
 * yields plain text and HTML, and the caller keeps the form it needs.
 */
#include "indexer/feeds/atom_feed_reader.h"

#include "indexer/feeds/feed_html.h"
#include "indexer/feeds/item_fields.h"
#include "indexer/feeds/item_image.h"
#include "indexer/feeds/xml_feed_document.h"
#include "indexer/feeds/xml_nodes.h"
#include "reader_extraction/text_whitespace.h"

namespace halcyra::indexer {
namespace {

// A text construct in both forms.
struct AtomText {
    QString text;
    QString html;
};

AtomText fromHtml(const QString& html) {
    return {htmlToText(html), html.trimmed()};
}
AtomText fromText(const QString& text) {
    return {clean(text), textToHtml(text.trimmed())};
}

// XHTML content: the children of its wrapping <div>.
QString xhtmlOf(const xmlNode* element) {
    // Without the wrapping div, the element's own children are taken as the content.
    const xmlNode* div = childElement(element, namespaces::xhtml, "div");
    return innerXml(div ? div : element).trimmed();
}

// The order of the tests matters: an Atom 0.3 mode says how the characters are encoded, so it can
// change what the same type means. "text/html" is child markup in mode xml but escaped characters
// otherwise.
AtomText readText(const xmlNode* element) {
    // Content with a src lives at another address, so there is no text here to read.
    if (!element || !attributeOf(element, "src").isEmpty())
        return {};
    const QString type = attributeOf(element, "type").trimmed().toLower();
    const QString mode = attributeOf(element, "mode").trimmed().toLower(); // Atom 0.3
    if (mode == QLatin1String("base64")) {
        const QString decoded = QString::fromUtf8(QByteArray::fromBase64(textOf(element).toLatin1()));
        return type.contains(QLatin1String("html")) ? fromHtml(decoded) : fromText(decoded);
    }
    // Has to come before the "text/html" test below, which would read the child elements of mode
    // xml as escaped HTML.
    if (type.contains(QLatin1String("xhtml")) ||
        (mode == QLatin1String("xml") && type.contains(QLatin1String("html"))))
        return fromHtml(xhtmlOf(element));
    if (type == QLatin1String("html") || type == QLatin1String("text/html") ||
        mode == QLatin1String("escaped"))
        return fromHtml(htmlOf(element));
    if (type.isEmpty() || type == QLatin1String("text") || type == QLatin1String("text/plain"))
        return fromText(textOf(element));
    return {}; // another media type: not text to show
}

// The entry's (or feed's) address: the alternate link, an HTML one first.
QString alternateLink(const xmlNode* parent, const FeedNamespace& atom, const QUrl& documentUrl) {
    QString first;
    for (const xmlNode* link : childElements(parent, atom, "link")) {
        const QString rel = attributeOf(link, "rel").trimmed();
        // A link without a rel counts as an alternate one.
        if (!rel.isEmpty() && rel != QLatin1String("alternate"))
            continue;
        const QString url = resolveLink(attributeOf(link, "href"), baseOf(link, documentUrl));
        if (url.isEmpty())
            continue;
        const QString type = attributeOf(link, "type").trimmed();
        // A missing type counts as HTML. With a PDF link first and an HTML link second, the PDF is
        // remembered in `first` and the HTML address is returned.
        if (type.isEmpty() || type.contains(QLatin1String("html"), Qt::CaseInsensitive))
            return url;
        if (first.isEmpty())
            first = url;
    }
    return first;
}

QStringList authorsOf(const xmlNode* parent, const FeedNamespace& atom) {
    QStringList authors;
    for (const xmlNode* author : childElements(parent, atom, "author"))
        addAuthor(authors, textOf(childElement(author, atom, "name")));
    return authors;
}

// The first name that has an element decides, even when its date cannot be read; the later names
// stand in only for absent elements.
std::optional<QDateTime> firstDate(const xmlNode* entry, const FeedNamespace& atom,
                                   std::initializer_list<const char*> names, FeedWarnings& warnings) {
    for (const char* name : names)
        if (const xmlNode* element = childElement(entry, atom, name))
            return readDate(textOf(element), warnings);
    return std::nullopt;
}

FeedItem readEntry(const xmlNode* entry, const FeedNamespace& atom, const QStringList& feedAuthors,
                   const QUrl& documentUrl, FeedWarnings& warnings) {
    FeedItem item;
    item.title = readText(childElement(entry, atom, "title")).text;
    item.link = alternateLink(entry, atom, documentUrl);
    item.id = clean(textOf(childElement(entry, atom, "id")));
    // Needs item.link, so the link is read before the id.
    if (item.id.isEmpty())
        item.id = item.link;
    // Atom 0.3 called them issued (or created) and modified.
    item.published = firstDate(entry, atom, {"published", "issued", "created"}, warnings);
    item.updated = firstDate(entry, atom, {"updated", "modified"}, warnings);
    // Also reached when a published element exists but gave no date.
    if (!item.published)
        item.published = readDate(textOf(childElement(entry, namespaces::dublinCore, "date")), warnings);

    item.summary = readText(childElement(entry, atom, "summary")).html;
    const xmlNode* content = childElement(entry, atom, "content");
    item.content = readText(content).html;
    // xml:base may be set on the content element itself, so that element is asked before the
    // entry.
    item.base = baseOf(content ? content : entry, documentUrl).toString(QUrl::FullyEncoded);

    QStringList authors = authorsOf(entry, atom);
    for (const xmlNode* creator : childElements(entry, namespaces::dublinCore, "creator"))
        addAuthor(authors, textOf(creator));
    // The feed's authors count only when the entry names none, neither as author nor as Dublin
    // Core creator.
    item.author = (authors.isEmpty() ? feedAuthors : authors).join(QLatin1String(", "));

    for (const xmlNode* category : childElements(entry, atom, "category")) {
        const QString label = attributeOf(category, "label");
        // A label that is blank once cleaned gives way to the term.
        addCategory(item.categories, clean(label).isEmpty() ? attributeOf(category, "term") : label);
    }
    for (const xmlNode* subject : childElements(entry, namespaces::dublinCore, "subject"))
        addCategory(item.categories, textOf(subject));

    ItemImage image = itemImage(entry, atom, documentUrl);
    item.image = std::move(image.url);
    item.imageWidth = image.width;
    item.imageHeight = image.height;
    return item;
}

} // namespace

// Wider than readAtomFeed's own matching: the root may be in Atom's namespace or in none, and
// readAtomFeed then settles on one of the two.
bool isAtomRoot(const xmlNode* root) {
    FeedNamespace atomOrNone = namespaces::atom;
    atomOrNone.unqualified = true;
    return isElement(root, atomOrNone, "feed");
}

// `root` must not be null: its namespace is read at once.
ParsedFeed readAtomFeed(xmlNode* root, const QUrl& documentUrl, FeedWarnings& warnings) {
    // The feed's own elements are in its root's namespace: Atom's, or none in a feed that forgot it.
    FeedNamespace atom = namespaces::atom;
    atom.unqualified = !root->ns;
    // The version decides only the format label; entries of both versions are read by the same
    // code. The null checks come first because a string_view cannot be built from a null pointer.
    const bool version03 =
        (root->ns && root->ns->href &&
         std::string_view(reinterpret_cast<const char*>(root->ns->href)) == namespaces::atom03Uri) ||
        attributeOf(root, "version").trimmed() == QLatin1String("0.3");
    ParsedFeed feed;
    feed.format = version03 ? QStringLiteral("Atom 0.3") : QStringLiteral("Atom 1.0");
    feed.title = readText(childElement(root, atom, "title")).text;
    feed.link = alternateLink(root, atom, documentUrl);
    feed.language = languageOf(root);
    const QStringList feedAuthors = authorsOf(root, atom);
    // Searches all descendants, so entries nested below other elements are found too.
    for (const xmlNode* entry : descendantElements(root, atom, "entry")) {
        // An entry the document breaks off in may hold half a text or lack fields, so it is
        // dropped whole.
        if (!XmlFeedDocument::isClosed(entry)) {
            warnings.add(QStringLiteral("open item"),
                         QStringLiteral("the feed ends inside an entry; that entry is left out"));
            continue;
        }
        feed.items.push_back(readEntry(entry, atom, feedAuthors, documentUrl, warnings));
    }
    return feed;
}

} // namespace halcyra::indexer
