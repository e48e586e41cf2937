#include "indexer/feeds/item_image.h"

#include "indexer/feeds/xml_nodes.h"

#include <QRegularExpression>

#include <vector>

namespace halcyra::indexer {
namespace {

// An address whose path ends like a picture's: for media elements and enclosures that give no type.
bool looksLikeImageAddress(const QString& url) {
    static const QRegularExpression picture(QStringLiteral("\\.(?:jpe?g|png|gif|webp|avif)$"),
                                            QRegularExpression::CaseInsensitiveOption);
    return picture.match(QUrl(url, QUrl::TolerantMode).path()).hasMatch();
}

bool isImage(const QString& type, const QString& url) {
    return type.isEmpty() ? looksLikeImageAddress(url)
                          : type.trimmed().startsWith(QLatin1String("image/"), Qt::CaseInsensitive);
}

struct Candidate {
    QString url;
    int width = 0;
};

// The widest candidate, the first of equally wide ones; empty when there is none.
QString widest(const std::vector<Candidate>& candidates) {
    const Candidate* best = nullptr;
    for (const Candidate& candidate : candidates)
        if (!best || candidate.width > best->width)
            best = &candidate;
    return best ? best->url : QString();
}

Candidate candidate(const xmlNode* element, const char* attribute, const QUrl& documentUrl) {
    return {resolveLink(attributeOf(element, attribute), baseOf(element, documentUrl)),
            attributeOf(element, "width").trimmed().toInt()};
}

// The media elements of an item: its own and those of its media:group elements.
std::vector<xmlNode*> mediaElements(const xmlNode* item, std::string_view name) {
    std::vector<xmlNode*> found = childElements(item, namespaces::media, name);
    for (const xmlNode* group : childElements(item, namespaces::media, "group")) {
        const std::vector<xmlNode*> grouped = childElements(group, namespaces::media, name);
        found.insert(found.end(), grouped.begin(), grouped.end());
    }
    return found;
}

QString mediaContentImage(const xmlNode* item, const QUrl& documentUrl) {
    std::vector<Candidate> pictures;
    for (const xmlNode* content : mediaElements(item, "content")) {
        const QString medium = attributeOf(content, "medium").trimmed();
        const Candidate found = candidate(content, "url", documentUrl);
        const bool picture = medium.isEmpty()
                                 ? isImage(attributeOf(content, "type"), found.url)
                                 : medium.compare(QLatin1String("image"), Qt::CaseInsensitive) == 0;
        if (picture && !found.url.isEmpty())
            pictures.push_back(found);
    }
    return widest(pictures);
}

QString mediaThumbnail(const xmlNode* item, const QUrl& documentUrl) {
    std::vector<xmlNode*> thumbnails = mediaElements(item, "thumbnail");
    // A thumbnail may also stand for one media:content (a video's still, say).
    for (const xmlNode* content : mediaElements(item, "content")) {
        const std::vector<xmlNode*> inner = childElements(content, namespaces::media, "thumbnail");
        thumbnails.insert(thumbnails.end(), inner.begin(), inner.end());
    }
    std::vector<Candidate> pictures;
    for (const xmlNode* thumbnail : thumbnails)
        if (Candidate found = candidate(thumbnail, "url", documentUrl); !found.url.isEmpty())
            pictures.push_back(found);
    return widest(pictures);
}

QString enclosureImage(const xmlNode* item, const FeedNamespace& core, const QUrl& documentUrl) {
    for (const xmlNode* enclosure : childElements(item, core, "enclosure")) {
        const QString url = resolveLink(attributeOf(enclosure, "url"), baseOf(enclosure, documentUrl));
        if (!url.isEmpty() && isImage(attributeOf(enclosure, "type"), url))
            return url;
    }
    for (const xmlNode* link : childElements(item, core, "link")) {
        const QString url = resolveLink(attributeOf(link, "href"), baseOf(link, documentUrl));
        if (attributeOf(link, "rel").trimmed() == QLatin1String("enclosure") && !url.isEmpty() &&
            isImage(attributeOf(link, "type"), url))
            return url;
    }
    return QString();
}

} // namespace

QString itemImage(const xmlNode* item, const FeedNamespace& core, const QUrl& documentUrl) {
    if (QString url = mediaContentImage(item, documentUrl); !url.isEmpty())
        return url;
    if (QString url = mediaThumbnail(item, documentUrl); !url.isEmpty())
        return url;
    if (QString url = enclosureImage(item, core, documentUrl); !url.isEmpty())
        return url;
    const xmlNode* itunes = childElement(item, namespaces::itunes, "image");
    return itunes ? resolveLink(attributeOf(itunes, "href"), baseOf(itunes, documentUrl)) : QString();
}

} // namespace halcyra::indexer
