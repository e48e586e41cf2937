#pragma once

// The sources file: the feeds the indexer reads, in UTF-8 JSON.
//
//   {"version": 1,
//    "sources": [{"url": "https://news.example.com/feed.xml",   required: http or https, unique
//                 "site_url": "https://news.example.com/",      optional: the publisher's site
//                 "name": "Example News",                       optional: empty takes the feed's title
//                 "source_id": "news-example-com-feed-xml",     optional: default sourceIdFromUrl(url);
//                                                               a-z, 0-9 and "-", at most 64, unique
//                 "language": "en",                             optional: empty takes the feed's language
//                 "country_or_region": "US",                    two capital letters, or null: no one country
//                 "category": "world",                          one of the client's categories
//                 "source_role": "CORE_NEWS",                   one of sourceRoles()
//                 "official": true,                             optional: the source publishes the
//                                                               releases of those it reports on (a
//                                                               government, an agency, a company);
//                                                               written only when true
//                 "todo": ["category"]}]}                       optional: fields still to be set
//
// A field named in "todo" (category, country_or_region, source_role) is left out: the user has yet to
// choose it (import-opml writes such sources). Any other field is an error, as is any field of the wrong
// type or value. Loading either gives every source or throws SourcesFileError listing every problem, each
// with the source's position ("source 3") and field.

#include "indexer/sources/news_source.h"

#include <QByteArray>
#include <QStringList>

#include <stdexcept>
#include <vector>

namespace halcyra::indexer {

class SourcesFileError : public std::runtime_error {
  public:
    explicit SourcesFileError(QStringList problems);
    const QStringList& problems() const { return problems_; }

  private:
    QStringList problems_;
};

// Throws SourcesFileError.
std::vector<NewsSource> readSourcesFile(const QByteArray& json);

// The file for `sources`, keys in the order above, indented by two spaces, ending with a newline: the
// same sources always give the same bytes. Fields in a source's todo are left out.
QByteArray writeSourcesFile(const std::vector<NewsSource>& sources);

// "source 3 (https://…)": how messages name the source at `index` (counted from 0).
QString sourcePosition(std::size_t index, const NewsSource& source);

} // namespace halcyra::indexer
