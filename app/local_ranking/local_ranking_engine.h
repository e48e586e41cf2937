#pragma once

// The one ranking engine of the application: records interest signals, dislikes and blocked sources in the
// local store, builds and caches the interest profile and ranks the Today feed with it.
//
// Failures are the store's exceptions; a failed write leaves the cached profile as it was. Every
// operation is synchronous on the UI thread (see profile()).

#include "local_ranking/recommendation_profile.h"
#include "news_data/news_article.h"

#include <QList>
#include <QString>

#include <memory>

namespace halcyra {

class LocalNewsStore;

class LocalRankingEngine {
  public:
    // `store` is owned by the application root and outlives the engine.
    explicit LocalRankingEngine(LocalNewsStore& store) : store_(store) {}

    // The personalisation switch. Off: signals are not recorded and rank() keeps the given order.
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }

    // The last built profile, or null when none is cached.
    const std::shared_ptr<const RecommendationProfile>& cachedProfile() const { return cachedProfile_; }
    // Forgets the cached profile; the next ranking rebuilds it from the store.
    void dropCachedProfile() { cachedProfile_.reset(); }

    // Signals, written only while enabled.
    void record(const NewsArticle& article, const QString& kind, double value = 1.0);
    void recordSearch(const QString& query);

    // Explicit choices, written whether or not personalisation is enabled.
    void dislike(const NewsArticle& article);
    void blockSource(const NewsArticle& article);
    void clear();

    std::shared_ptr<const RecommendationProfile> profile();
    QList<NewsArticle> rank(const QList<NewsArticle>& articles);

  private:
    LocalNewsStore& store_;
    bool enabled_ = true;
    std::shared_ptr<const RecommendationProfile> cachedProfile_;
};

} // namespace halcyra
