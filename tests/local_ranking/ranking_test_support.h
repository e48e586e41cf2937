/*
 * Gives the ranking tests a fixed present, time spans in milliseconds and short builders for
 * articles and profiles. Ages are written as rankNow minus a span, so results do not depend on the
 * real clock.
 */
#pragma once

#include "local_ranking/recommendation_profile.h"
#include "news_data/news_article.h"

#include <QDateTime>

namespace halcyra::testing {

constexpr qint64 rankNow = 1'780'000'000'000;
constexpr qint64 minuteMs = 60'000;
constexpr qint64 hourMs = 3'600'000;
constexpr qint64 dayMs = 86'400'000;

// An article published at rankNow unless told otherwise.
inline NewsArticle story(const QString& id, const QString& category = QStringLiteral("world"),
                         const QString& source = QStringLiteral("s"), const QString& title = QString(),
                         const QStringList& tags = {}, qint64 publishedMs = rankNow) {
    // Only a null title gets the default text; an empty one stays empty. The default contains the
    // id, so articles with different ids do not normally draw the penalty for repeated titles.
    return NewsArticle({.article_id = id,
                        .source_id = source,
                        .title = title.isNull() ? QStringLiteral("Title of ") + id : title,
                        .category = category,
                        .published_at = QDateTime::fromMSecsSinceEpoch(publishedMs),
                        .tags = tags});
}

// A profile that does not take the no-signal shortcut and carries `fields` otherwise.
inline RecommendationProfile activeProfile(RecommendationProfile::Fields fields = {}) {
    // One event is enough to have articles scored. A count set by the caller is kept unless it is
    // zero.
    if (fields.eventCount == 0)
        fields.eventCount = 1;
    return RecommendationProfile(std::move(fields));
}

inline QStringList ids(const QList<NewsArticle>& articles) {
    QStringList out;
    for (const NewsArticle& article : articles)
        out.append(article.article_id());
    return out;
}

} // namespace halcyra::testing
