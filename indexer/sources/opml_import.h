#pragma once

// Reads the OPML a feed reader exports (OPML 1.0 or 2.0, folders nested to any depth) into sources. Each
// outline with an xmlUrl is a feed: its text (else title) is the name, htmlUrl the site and language
// the language. What OPML cannot tell (the region, the role, and the category unless a folder around the
// feed is named after one) is named in the source's todo. A feed listed twice is kept once, where it
// first appears. The XML is read with libxml2 as feeds are: no DTD, no external entity, no network.

#include "indexer/sources/news_source.h"

#include <QByteArray>
#include <QStringList>

#include <vector>

namespace halcyra::indexer {

struct OpmlImport {
    std::vector<NewsSource> sources;
    // Outlines left out (not a web address, listed twice) and faults of the XML, for people.
    QStringList notes;
};

// Throws FeedError when the bytes hold no OPML document.
OpmlImport importOpml(const QByteArray& bytes);

// The category a folder of that name stands for ("Technology", "tech", "Sport"…), or empty.
QString categoryForFolder(const QString& folder);

} // namespace halcyra::indexer
