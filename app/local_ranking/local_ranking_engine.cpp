#include "local_ranking/local_ranking_engine.h"

#include "local_ranking/rank_articles.h"
#include "local_store/local_news_store.h"

namespace halcyra {

// Each write empties the cached profile only after the store has accepted it: when the store throws, the
// exception leaves before the reset.

void LocalRankingEngine::record(const NewsArticle& article, const QString& kind, double value) {
    if (!enabled_)
        return;
    store_.recordRecommendationEvent(article, kind, value);
    cachedProfile_.reset();
}

void LocalRankingEngine::recordSearch(const QString& query) {
    if (!enabled_)
        return;
    store_.recordRecommendationSearch(query);
    cachedProfile_.reset();
}

void LocalRankingEngine::dislike(const NewsArticle& article) {
    store_.dislikeArticle(article.article_id());
    cachedProfile_.reset();
}

void LocalRankingEngine::blockSource(const NewsArticle& article) {
    store_.blockRecommendationSource(article.source_id());
    cachedProfile_.reset();
}

void LocalRankingEngine::clear() {
    store_.clearRecommendationData();
    cachedProfile_.reset();
}

// The build reads the store and computes the profile in one synchronous call on the UI thread, the only
// thread that writes through this engine, so no write can land between the reads and the caching: a cached
// profile always includes every write that completed before it, and every later write empties it. (A build
// moved to a worker would need a write counter checked before caching.)
std::shared_ptr<const RecommendationProfile> LocalRankingEngine::profile() {
    if (cachedProfile_)
        return cachedProfile_;
    auto events = store_.recommendationEvents();
    auto disliked = store_.dislikedArticles();
    auto blocked = store_.blockedSources();
    auto read = store_.readArticleIds();
    cachedProfile_ = std::make_shared<const RecommendationProfile>(RecommendationProfile::fromLocalRows(
        events, std::move(disliked), std::move(blocked), std::move(read), store_.now()));
    return cachedProfile_;
}

QList<NewsArticle> LocalRankingEngine::rank(const QList<NewsArticle>& articles) {
    if (!enabled_)
        return articles;
    return rankArticles(articles, *profile(), store_.now());
}

} // namespace halcyra
