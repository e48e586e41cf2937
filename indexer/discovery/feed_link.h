#pragma once

// Feed discovery: the feeds a web page names in its head, as browsers and feed readers find them.

#include <QString>
#include <QUrl>

#include <vector>

namespace halcyra::indexer {

struct FeedLink {
    QString url;   // absolute, fully encoded
    QString type;  // the media type, lower case, without parameters
    QString title; // may be empty

    bool operator==(const FeedLink&) const = default;
};

// Every <link> whose rel holds the word "alternate" (among others, in any case) and whose type is
// application/rss+xml, application/atom+xml, application/feed+json or application/json, in document
// order, each address once. hrefs resolve against the page's first <base href> (itself resolved against
// `pageUrl`), else against `pageUrl`; only http and https feeds are kept, or file ones for a page read
// from a file. `html` is the decoded page.
std::vector<FeedLink> discoverFeedLinks(const QString& html, const QUrl& pageUrl);

} // namespace halcyra::indexer
