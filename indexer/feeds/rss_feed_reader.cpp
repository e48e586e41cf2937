/*
 * Reads the tree of an RSS document into a ParsedFeed. readRssFeed finds the channel, takes the
 * feed's own fields from it, then passes each complete item to readItem. Most item fields have
 * several possible sources, tried in a fixed order until one gives a value. The node helpers
 * accept a null element and return an empty string for it, so a missing channel or child leaves
 * its field empty instead of ending the read. Links resolve against the xml:base in force where
 * they stand.
 */
#include "indexer/feeds/rss_feed_reader.h"

#include "indexer/feeds/feed_html.h"
#include "indexer/feeds/item_fields.h"
#include "indexer/feeds/item_image.h"
#include "indexer/feeds/xml_feed_document.h"
#include "indexer/feeds/xml_nodes.h"
#include "reader_extraction/text_whitespace.h"

namespace halcyra::indexer {
namespace {

using namespaces::rss;

bool isRdf(const xmlNode* root) {
    return isElement(root, namespaces::rdf, "RDF");
}

// The RDF root is the same for both RDF versions, so the channel's namespace tells them apart;
// without a channel or a namespace on it the answer is "RSS 1.0". For the other roots the version
// attribute is used as written: "2.0" gives "RSS 2.0", and none gives plain "RSS".
QString formatOf(const xmlNode* root, const xmlNode* channel) {
    if (isRdf(root))
        return channel && channel->ns && channel->ns->href &&
                       std::string_view(reinterpret_cast<const char*>(channel->ns->href)) ==
                           namespaces::rss090Uri
                   ? QStringLiteral("RSS 0.90")
                   : QStringLiteral("RSS 1.0");
    const QString version = clean(attributeOf(root, "version"));
    return version.isEmpty() ? QStringLiteral("RSS") : QStringLiteral("RSS %1").arg(version);
}

// An element's text as a link resolved where the element stands.
QString linkOf(const xmlNode* element, const QUrl& documentUrl) {
    return element ? resolveLink(textOf(element), baseOf(element, documentUrl)) : QString();
}

// Passes over an element that is there but blank: an empty pubDate does not hide a filled dc:date.
// For each name only the first matching child is looked at.
QString firstText(const xmlNode* parent,
                  std::initializer_list<std::pair<const FeedNamespace*, const char*>> names) {
    for (const auto& [ns, name] : names)
        if (const QString text = clean(textOf(childElement(parent, *ns, name))); !text.isEmpty())
            return text;
    return QString();
}

FeedItem readItem(const xmlNode* item, const QUrl& documentUrl, FeedWarnings& warnings) {
    FeedItem result;
    result.title = htmlToText(textOf(childElement(item, rss, "title")));
    result.link = linkOf(childElement(item, rss, "link"), documentUrl);

    const xmlNode* guid = childElement(item, rss, "guid");
    const QString guidText = clean(textOf(guid));
    // A guid is the story's address unless it says otherwise (isPermaLink="false").
    if (result.link.isEmpty() && guid &&
        attributeOf(guid, "isPermaLink").trimmed() != QLatin1String("false") &&
        (guidText.startsWith(QLatin1String("http://")) || guidText.startsWith(QLatin1String("https://"))))
        result.link = linkOf(guid, documentUrl);
    const QString about = clean(attributeOf(item, namespaces::rdf, "about"));
    // The RDF formats name an item by its rdf:about address, used here only when neither link nor
    // guid gave one.
    if (result.link.isEmpty() && !about.isEmpty())
        result.link = resolveLink(about, baseOf(item, documentUrl));
    // From the most to the least deliberate identifier: guid, then rdf:about, then the link. An
    // item with none of them keeps an empty id.
    result.id = !guidText.isEmpty() ? guidText : !about.isEmpty() ? about : result.link;

    result.published = readDate(firstText(item, {{&rss, "pubDate"},
                                                 {&namespaces::dublinCore, "date"},
                                                 {&namespaces::dublinCoreTerms, "issued"}}),
                                warnings);
    result.updated = readDate(
        firstText(item, {{&namespaces::atom, "updated"}, {&namespaces::dublinCoreTerms, "modified"}}),
        warnings);

    // The presence of an element, not its content, picks the source. The two descriptions are
    // taken as HTML, while the iTunes summary is taken as plain text and converted to HTML.
    if (const xmlNode* description = childElement(item, rss, "description"))
        result.summary = htmlOf(description).trimmed();
    else if (const xmlNode* dcDescription = childElement(item, namespaces::dublinCore, "description"))
        result.summary = htmlOf(dcDescription).trimmed();
    else
        result.summary = textToHtml(clean(textOf(childElement(item, namespaces::itunes, "summary"))));
    const xmlNode* content = childElement(item, namespaces::content, "encoded");
    result.content = htmlOf(content).trimmed();
    // The base for relative addresses in the content, so it starts from the content element, which
    // may carry an xml:base of its own. Without content the item's base is used.
    result.base = baseOf(content ? content : item, documentUrl).toString(QUrl::FullyEncoded);

    QStringList authors;
    for (const xmlNode* creator : childElements(item, namespaces::dublinCore, "creator"))
        addAuthor(authors, textOf(creator));
    // Each further source is asked only while no author has been found, so that one person named
    // in two vocabularies is not listed twice.
    if (authors.isEmpty())
        for (const xmlNode* author : childElements(item, rss, "author"))
            addAuthor(authors, textOf(author));
    if (authors.isEmpty())
        addAuthor(authors, textOf(childElement(item, namespaces::itunes, "author")));
    result.author = authors.join(QLatin1String(", "));

    // Unlike authors, categories are gathered from both vocabularies.
    for (const xmlNode* category : childElements(item, rss, "category"))
        addCategory(result.categories, textOf(category));
    for (const xmlNode* subject : childElements(item, namespaces::dublinCore, "subject"))
        addCategory(result.categories, textOf(subject));

    ItemImage image = itemImage(item, rss, documentUrl);
    result.image = std::move(image.url);
    result.imageWidth = image.width;
    result.imageHeight = image.height;
    return result;
}

} // namespace

// A bare <channel> as root is accepted too; readRssFeed then uses the root itself as the channel.
bool isRssRoot(const xmlNode* root) {
    return isElement(root, rss, "rss") || isRdf(root) || isElement(root, rss, "channel");
}

ParsedFeed readRssFeed(xmlNode* root, const QUrl& documentUrl, FeedWarnings& warnings) {
    const xmlNode* channel = isElement(root, rss, "channel") ? root : childElement(root, rss, "channel");
    ParsedFeed feed;
    feed.format = formatOf(root, channel);
    feed.title = htmlToText(textOf(childElement(channel, rss, "title")));
    feed.link = linkOf(childElement(channel, rss, "link"), documentUrl);
    feed.language = firstText(channel, {{&rss, "language"}, {&namespaces::dublinCore, "language"}});
    // Searched from the root at any depth, because items stand inside the channel in RSS 2.0 but
    // beside it in the RDF versions.
    for (const xmlNode* item : descendantElements(root, rss, "item")) {
        // In recover mode the parser keeps an item that the end of the document cut off. Its last
        // field may be half a text or half an address, so the item is dropped while the complete
        // ones before it stay.
        if (!XmlFeedDocument::isClosed(item)) {
            warnings.add(QStringLiteral("open item"),
                         QStringLiteral("the feed ends inside an item; that item is left out"));
            continue;
        }
        feed.items.push_back(readItem(item, documentUrl, warnings));
    }
    return feed;
}

} // namespace halcyra::indexer
