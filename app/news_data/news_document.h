#pragma once

// The documents of the news data server as the repository admits them: the payload check (the pool's
// region and the Reader admission mark) and the decoding of a feed page, a search index or an events
// index. Everything here works on the document's bytes alone (no network, no store), so a fetched body
// and a cached one go through the same code.

#include "news_data/news_article.h"
#include "news_data/news_event.h"
#include "news_data/news_page.h"

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <simdjson.h>

namespace halcyra {

// True when the content region admits the article's publisher country. "global" and any unknown
// region admit every article; the named regions admit only articles with a country in their set.
bool includesCountry(const QString& contentRegion, const NewsArticle& article);

// True when the article belongs to the requested category of the search index.
bool matchesCategory(const NewsArticle& article, const QString& category);

// The payload check: the problem of a document that must not be used, or null when it may be.
const char* payloadProblem(const simdjson::dom::object& document, const QString& pool);

// Decodes a document and runs the payload check on it. Throws NewsFormatError (not JSON, or a failed
// check) or NewsTypeError (not an object). The object lives in `parser`.
simdjson::dom::object checkPayloadRegion(simdjson::dom::parser& parser, QByteArrayView text,
                                         const QString& pool);

// A feed page or search index that passes the payload check. Throws as checkPayloadRegion and
// NewsPage::fromJson do.
NewsPage checkedPage(QByteArrayView text, const QString& pool);

// The events of a checked index that have a source of the content region. Throws when the document
// fails the check or an event does not decode.
QList<NewsEvent> decodeEvents(QByteArrayView body, const QString& pool, const QString& contentRegion);

} // namespace halcyra
