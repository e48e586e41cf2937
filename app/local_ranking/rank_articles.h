#pragma once

// The order of the Today feed's candidates for one reader: duplicates, disliked articles and blocked
// sources removed, the rest scored by position, freshness and interest, then interleaved so that no
// category or source crowds the top. Pure: the inputs are never changed.

#include "news_data/news_article.h"

#include <QList>
#include <QString>

#include <vector>

namespace halcyra {

class RecommendationProfile;

namespace ranking {

constexpr double positionScore = 80.0;
constexpr double positionStep = 0.28;
constexpr double freshnessScore = 40.0;
constexpr double freshnessPerHour = 1.5;
constexpr double categoryMin = -8.0, categoryMax = 14.0;
constexpr double sourceMin = -6.0, sourceMax = 10.0;
constexpr double tagMin = -5.0, tagMax = 9.0;
constexpr double readPenalty = 18.0;
constexpr double skipPenalty = 7.0;
constexpr double skipCountMax = 3.0;
constexpr double duplicateTitlePenalty = 6.0;
constexpr double categoryShare = 0.4;
constexpr double sourceShare = 0.25;

// How many of the first k - 1 chosen articles may share the k-th one's category / source.
int categoryCap(int k);
int sourceCap(int k);

// The title lower-cased with everything but Unicode letters and digits removed.
QString titleKey(const QString& title);

// The position and freshness terms; `i` is the zero-based position in the de-duplicated input.
double positionTerm(qsizetype i);
double freshnessTerm(const QDateTime& publishedAt, qint64 nowMs);

// The steps of rankArticles, for callers that need the scores.

// The indexes in `articles` of the first article of each article_id, in input order: the de-duplicated list.
std::vector<qsizetype> uniqueIndexes(const QList<NewsArticle>& articles);

struct ScoredArticle {
    qsizetype index; // in the input list
    double score;
};

// The scores of the de-duplicated articles (`unique` from uniqueIndexes) that are neither disliked nor from
// a blocked source, in input order. Positions count in the de-duplicated list.
std::vector<ScoredArticle> scoreArticles(const QList<NewsArticle>& articles,
                                         const std::vector<qsizetype>& unique,
                                         const RecommendationProfile& profile, qint64 nowMs);

} // namespace ranking

// Equal scores keep their input order (the sort is stable). `nowMs` is the time freshness counts from.
QList<NewsArticle> rankArticles(const QList<NewsArticle>& articles, const RecommendationProfile& profile,
                                qint64 nowMs);
QList<NewsArticle> rankArticles(const QList<NewsArticle>& articles, const RecommendationProfile& profile);

} // namespace halcyra
