#pragma once

// Helpers of the publishing tests: stories made from a few fields, the documents of a tree by path, and
// reading a document back as the client does.

#include "indexer/publish/document_tree.h"
#include "news_data/news_article.h"
#include "news_data/news_document.h"
#include "news_data/news_page.h"

#include <QDateTime>
#include <QStringList>
#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace halcyra::indexer::testing {

// The time every test publishes at.
inline const QDateTime publishTime =
    QDateTime::fromString(QStringLiteral("2026-12-18T12:00:00Z"), Qt::ISODate);

struct StorySketch {
    QString id;
    int minutesOld = 0;
    QString source = QStringLiteral("wire");
    QString category = QStringLiteral("world");
    QString language = QStringLiteral("en");
    bool ready = true;
};

inline NewsArticle story(const StorySketch& s) {
    return NewsArticle(
        {.article_id = s.id,
         .source_id = s.source,
         .source_name = s.source + QStringLiteral(" News"),
         .title = QStringLiteral("Story ") + s.id,
         .summary = QStringLiteral("What happened in ") + s.id,
         .original_url = QStringLiteral("https://") + s.source + QStringLiteral(".example/") + s.id,
         .canonical_url = QStringLiteral("https://") + s.source + QStringLiteral(".example/") + s.id,
         .language = s.language,
         .category = s.category,
         .country_or_region = QStringLiteral("GB"),
         .published_at = publishTime.addSecs(-60 * qint64(s.minutesOld)),
         .reader_ready = s.ready});
}

inline std::vector<NewsArticle> stories(const std::vector<StorySketch>& sketches) {
    std::vector<NewsArticle> out;
    for (const StorySketch& s : sketches)
        out.push_back(story(s));
    return out;
}

// `count` ready English world stories of one source, "s0" the newest, a minute apart.
inline std::vector<NewsArticle> numberedStories(int count,
                                                const QString& category = QStringLiteral("world")) {
    std::vector<NewsArticle> out;
    for (int i = 0; i < count; ++i)
        out.push_back(story({.id = QStringLiteral("s%1").arg(i), .minutesOld = i, .category = category}));
    return out;
}

inline QStringList ids(const std::vector<NewsArticle>& articles) {
    QStringList out;
    for (const NewsArticle& a : articles)
        out.append(a.article_id());
    return out;
}

inline QStringList ids(const QList<NewsArticle>& articles) {
    return ids(std::vector<NewsArticle>(articles.begin(), articles.end()));
}

inline std::map<QString, QByteArray> byPath(const std::vector<Document>& documents) {
    std::map<QString, QByteArray> out;
    for (const Document& d : documents)
        out[d.path] = d.body;
    return out;
}

inline DocumentOptions options(const QString& generation = QStringLiteral("g1"), int pageSize = 50) {
    return {.now = publishTime, .generation = generation, .pageSize = pageSize};
}

// The page at `path` as the client reads it; an empty page (and a failure) when there is none.
inline NewsPage pageAt(const std::map<QString, QByteArray>& tree, const QString& path) {
    const auto found = tree.find(path);
    if (found == tree.end()) {
        ADD_FAILURE() << "no document " << path.toStdString();
        return {};
    }
    return checkedPage(found->second, QStringLiteral("global"));
}

} // namespace halcyra::indexer::testing
