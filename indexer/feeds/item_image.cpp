/*
 * Tries the sources of an item's picture in a fixed order and returns the first that yields an
 * address, so a small Media RSS picture beats a larger thumbnail. The Media RSS steps gather every
 * usable candidate and let widest pick; the enclosure step takes the first match and gives no
 * size. Each address is resolved against the base of the element that carries it, and an empty url
 * means "none" between the steps.
 */
#include "indexer/feeds/item_image.h"

#include "indexer/feeds/xml_nodes.h"

#include <QRegularExpression>

#include <vector>

namespace halcyra::indexer {
namespace {

// An address whose path ends like a picture's: for media elements and enclosures that give no type.
bool looksLikeImageAddress(const QString& url) {
    // Matched on the path alone, so "/a.jpg?w=600" counts as a picture although the whole address
    // does not end in ".jpg".
    static const QRegularExpression picture(QStringLiteral("\\.(?:jpe?g|png|gif|webp|avif)$"),
                                            QRegularExpression::CaseInsensitiveOption);
    return picture.match(QUrl(url, QUrl::TolerantMode).path()).hasMatch();
}

// A stated type decides alone: "video/mp4" is refused even when the address ends in ".jpg". The
// address is consulted only for an empty type.
bool isImage(const QString& type, const QString& url) {
    return type.isEmpty() ? looksLikeImageAddress(url)
                          : type.trimmed().startsWith(QLatin1String("image/"), Qt::CaseInsensitive);
}

// A width or height attribute: a positive whole number of pixels, or nothing.
std::optional<int> pixels(const QString& attribute) {
    // "600" gives 600; "0", "-1", "50%" and a number too large for int give nothing.
    bool ok = false;
    const int value = attribute.trimmed().toInt(&ok);
    return ok && value > 0 ? std::optional<int>(value) : std::nullopt;
}

// The widest candidate, the first of equally wide ones (those without a width count as 0); an empty url
// when there is none.
ItemImage widest(const std::vector<ItemImage>& candidates) {
    const ItemImage* best = nullptr;
    // The strict comparison keeps the earlier of equals: widths none, 300, 600, 600 give the first
    // 600. Heights are not compared.
    for (const ItemImage& candidate : candidates)
        if (!best || candidate.width.value_or(0) > best->width.value_or(0))
            best = &candidate;
    return best ? *best : ItemImage();
}

ItemImage candidate(const xmlNode* element, const char* attribute, const QUrl& documentUrl) {
    return {resolveLink(attributeOf(element, attribute), baseOf(element, documentUrl)),
            pixels(attributeOf(element, "width")), pixels(attributeOf(element, "height"))};
}

// The media elements of an item: its own and those of its media:group elements.
std::vector<xmlNode*> mediaElements(const xmlNode* item, std::string_view name) {
    // Direct children come before grouped ones, which settles ties in widest.
    std::vector<xmlNode*> found = childElements(item, namespaces::media, name);
    for (const xmlNode* group : childElements(item, namespaces::media, "group")) {
        const std::vector<xmlNode*> grouped = childElements(group, namespaces::media, name);
        found.insert(found.end(), grouped.begin(), grouped.end());
    }
    return found;
}

ItemImage mediaContentImage(const xmlNode* item, const QUrl& documentUrl) {
    std::vector<ItemImage> pictures;
    for (const xmlNode* content : mediaElements(item, "content")) {
        const QString medium = attributeOf(content, "medium").trimmed();
        const ItemImage found = candidate(content, "url", documentUrl);
        // A stated medium overrides the type, so medium "video" excludes an element even if its
        // type is an image type.
        const bool picture = medium.isEmpty()
                                 ? isImage(attributeOf(content, "type"), found.url)
                                 : medium.compare(QLatin1String("image"), Qt::CaseInsensitive) == 0;
        // Entries without an address must go before widest sees them, or a wide one would hide a
        // usable picture.
        if (picture && !found.url.isEmpty())
            pictures.push_back(found);
    }
    return widest(pictures);
}

ItemImage mediaThumbnail(const xmlNode* item, const QUrl& documentUrl) {
    std::vector<xmlNode*> thumbnails = mediaElements(item, "thumbnail");
    // A thumbnail may also stand for one media:content (a video's still, say).
    for (const xmlNode* content : mediaElements(item, "content")) {
        const std::vector<xmlNode*> inner = childElements(content, namespaces::media, "thumbnail");
        thumbnails.insert(thumbnails.end(), inner.begin(), inner.end());
    }
    std::vector<ItemImage> pictures;
    for (const xmlNode* thumbnail : thumbnails)
        if (ItemImage found = candidate(thumbnail, "url", documentUrl); !found.url.isEmpty())
            pictures.push_back(found);
    return widest(pictures);
}

QString enclosureImage(const xmlNode* item, const FeedNamespace& core, const QUrl& documentUrl) {
    for (const xmlNode* enclosure : childElements(item, core, "enclosure")) {
        const QString url = resolveLink(attributeOf(enclosure, "url"), baseOf(enclosure, documentUrl));
        if (!url.isEmpty() && isImage(attributeOf(enclosure, "type"), url))
            return url;
    }
    // The Atom form. An item's ordinary links also pass through here and are skipped by the rel
    // test, which is case-sensitive.
    for (const xmlNode* link : childElements(item, core, "link")) {
        const QString url = resolveLink(attributeOf(link, "href"), baseOf(link, documentUrl));
        if (attributeOf(link, "rel").trimmed() == QLatin1String("enclosure") && !url.isEmpty() &&
            isImage(attributeOf(link, "type"), url))
            return url;
    }
    return QString();
}

} // namespace

ItemImage itemImage(const xmlNode* item, const FeedNamespace& core, const QUrl& documentUrl) {
    if (ItemImage media = mediaContentImage(item, documentUrl); !media.url.isEmpty())
        return media;
    if (ItemImage thumbnail = mediaThumbnail(item, documentUrl); !thumbnail.url.isEmpty())
        return thumbnail;
    if (QString url = enclosureImage(item, core, documentUrl); !url.isEmpty())
        return {url, std::nullopt, std::nullopt};
    // The last source: its result is returned even when the url is empty, which tells the caller
    // there is no picture.
    const xmlNode* itunes = childElement(item, namespaces::itunes, "image");
    return {itunes ? resolveLink(attributeOf(itunes, "href"), baseOf(itunes, documentUrl)) : QString(),
            std::nullopt, std::nullopt};
}

} // namespace halcyra::indexer
