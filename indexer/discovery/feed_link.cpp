/*
 * Goes over the parsed elements of a page twice: once to settle the base address, then to collect
 * the links that pass the rel, type, scheme and duplicate checks. The base comes first because it
 * also applies to links that stand before it in the page. The element pointers belong to the
 * parsed document, which therefore has to live until the second pass ends.
 */
#include "indexer/discovery/feed_link.h"

#include "reader_extraction/html_document.h"
#include "reader_extraction/html_node.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace halcyra::indexer {
namespace {

// Compares whole words, so "Alternate stylesheet" matches and "alternates" does not.
bool namesAlternate(const QString& rel) {
    static const QRegularExpression asciiSpace(QStringLiteral("[ \\t\\n\\f\\r]+"));
    const QStringList words = rel.split(asciiSpace, Qt::SkipEmptyParts);
    return std::any_of(words.cbegin(), words.cend(), [](const QString& word) {
        return word.compare(QLatin1String("alternate"), Qt::CaseInsensitive) == 0;
    });
}

// Returns the bare type, or an empty string for a type that is not listed: "Application/RSS+XML;
// charset=utf-8" gives "application/rss+xml".
QString feedType(const QString& type) {
    static const QStringList feedTypes{
        QStringLiteral("application/rss+xml"), QStringLiteral("application/atom+xml"),
        QStringLiteral("application/feed+json"), QStringLiteral("application/json")};
    const QString bare = type.section(QLatin1Char(';'), 0, 0).trimmed().toLower();
    return feedTypes.contains(bare) ? bare : QString();
}

// `page` is the page's own address, not its <base>, so a fetched page cannot gain file links by
// declaring a file base.
bool keptScheme(const QUrl& feed, const QUrl& page) {
    const QString scheme = feed.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return !feed.host().isEmpty();
    return scheme == QLatin1String("file") && page.isLocalFile();
}

} // namespace

std::vector<FeedLink> discoverFeedLinks(const QString& html, const QUrl& pageUrl) {
    const HtmlDocument document(html);
    const std::vector<const GumboNode*> elements = html::descendantElements(document.root());
    QUrl base = pageUrl;
    for (const GumboNode* element : elements) {
        // The first <base> with an href ends the search even when its address is invalid; the page
        // address then stays the base.
        if (html::tag(element) == GUMBO_TAG_BASE && html::attribute(element, "href")) {
            const QUrl declared(html::attributeText(element, "href").trimmed());
            if (declared.isValid())
                base = pageUrl.resolved(declared);
            break;
        }
    }
    std::vector<FeedLink> links;
    QSet<QString> seen;
    for (const GumboNode* element : elements) {
        if (html::tag(element) != GUMBO_TAG_LINK || !namesAlternate(html::attributeText(element, "rel")))
            continue;
        const QString type = feedType(html::attributeText(element, "type"));
        const QString href = html::attributeText(element, "href").trimmed();
        // An empty href would otherwise resolve to the base address itself and be listed as a
        // feed.
        if (type.isEmpty() || href.isEmpty())
            continue;
        const QUrl feed = base.resolved(QUrl(href));
        if (!feed.isValid() || !keptScheme(feed, pageUrl))
            continue;
        // Duplicates are found on the resolved, encoded form, so "/feed" and the full address of
        // the same feed count once. The first link's type and title are kept.
        const QString url = feed.toString(QUrl::FullyEncoded);
        if (seen.contains(url))
            continue;
        seen.insert(url);
        links.push_back({url, type, html::attributeText(element, "title").simplified()});
    }
    return links;
}

} // namespace halcyra::indexer
