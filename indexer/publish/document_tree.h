#pragma once

// The documents of one publication of the news data server, as the news client reads them, below the
// output folder:
//
//   news/global/feeds/{lang}/{category}.json                  first page of a category
//   news/global/feeds/{lang}/{category}-{generation}-{n}.json page n (2, 3, ...), next_cursor
//                                                              "{generation}-{n}" of page n - 1
//   news/global/search/{lang}/latest.json                     the search index
//   news/global/events/{lang}/latest.json                     the events index
//
// {lang} is "all" and every distinct language of the stories; the categories are NewsCategory::all()
// and "latest". Every document carries the pool ("global"), the Reader admission mark, the generation
// as its version and the publication time.

#include "indexer/events/event_builder.h"
#include "news_data/news_article.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <vector>

namespace halcyra::indexer {

struct Document {
    QString path; // relative to the output folder: "news/global/feeds/en/world.json"
    QByteArray body;
};

struct DocumentOptions {
    QDateTime now;
    QString generation; // a short unique text of this publication, e.g. "g" + unix seconds
    int pageSize = 50;
};

// Only reader-ready stories are written. Languages: "all" and every distinct `language` of the stories
// that is a plain language code (letters, digits and "-"; a story of another language is in "all"
// only); a language with no story gets nothing, "all" always gets its full set, even empty. Every
// category of every language gets a first page (possibly empty, next_cursor null); next pages of
// pageSize stories are chained by next_cursor, and their cursors name the generation, so that pages of
// different publications never share an address. "top" is in topOrder, the other categories in
// latestOrder ("latest": every story, any other: the stories whose `category` is that category). The
// search index holds the newest stories of the language, as many as keep it within
// limits::storedNewsDocumentBytes (the most the client's cache keeps). The events index of a language
// holds the events of that language ("all": every event) in the order given (newest first), as many as
// keep it within the same limit. Throws std::invalid_argument when the generation is not a plain name
// (letters, digits, "_") or pageSize is below 1.
std::vector<Document> buildDocuments(const std::vector<NewsArticle>& stories, const DocumentOptions& options,
                                     const std::vector<EventRecord>& events = {});

// Reads each document as the client does (the payload check, then the page or events decoding; a body
// larger than the client reads is refused) and checks that every next_cursor names a page of the set.
// Throws std::runtime_error naming the path and the reason on the first document refused.
void checkDocuments(const std::vector<Document>& documents);

} // namespace halcyra::indexer
