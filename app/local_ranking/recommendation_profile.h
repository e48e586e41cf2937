#pragma once

// The interest profile: decayed signal weights per category, source and tag term, condensed from the
// stored signal rows, together with the sets that remove or penalise articles when ranking. Immutable once
// built.

#include "local_ranking/tag_term_index.h"
#include "local_store/local_news_store.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

namespace halcyra {

class NewsArticle;

class RecommendationProfile {
  public:
    static constexpr double halfLifeDays = 21.0;
    static constexpr double dwellSecondsPerWeight = 25.0;
    static constexpr double dwellWeightCap = 3.0;
    static constexpr double searchTermWeight = 1.5;
    static constexpr double tagWeightFactor = 0.5;
    static constexpr qsizetype maxTermLength = 60;
    static constexpr double reasonThreshold = 3.0;

    struct Fields {
        QHash<QString, double> categoryWeights{};
        QHash<QString, double> sourceWeights{};
        QHash<QString, double> tagWeights{};
        QHash<QString, double> skipCounts{};
        QSet<QString> dislikedArticleIds{};
        QSet<QString> blockedSourceIds{};
        QSet<QString> readArticleIds{};
        qint64 eventCount = 0;
    };

    RecommendationProfile() = default;
    explicit RecommendationProfile(Fields fields);

    // Rows newest first, as recommendationEvents() returns them; `nowMs` is the time the decay counts from.
    static RecommendationProfile fromLocalRows(const QList<LocalNewsStore::RecommendationEventRow>& rows,
                                               QSet<QString> dislikedArticleIds,
                                               QSet<QString> blockedSourceIds, QSet<QString> readArticleIds,
                                               qint64 nowMs);

    // The undecayed weight of one signal of `kind` with the stored `value`.
    static double baseWeight(const QString& kind, double value);

    // Why the article is suggested: "category", "source" or "recent".
    QString reasonFor(const NewsArticle& article) const;

    const QHash<QString, double>& categoryWeights() const { return f_.categoryWeights; }
    const QHash<QString, double>& sourceWeights() const { return f_.sourceWeights; }
    const QHash<QString, double>& tagWeights() const { return f_.tagWeights; }
    const QHash<QString, double>& skipCounts() const { return f_.skipCounts; }
    const QSet<QString>& dislikedArticleIds() const { return f_.dislikedArticleIds; }
    const QSet<QString>& blockedSourceIds() const { return f_.blockedSourceIds; }
    const QSet<QString>& readArticleIds() const { return f_.readArticleIds; }
    qint64 eventCount() const { return f_.eventCount; }
    // tagWeights arranged for matching against titles and tags.
    const TagTermIndex& tagTerms() const { return tagTerms_; }

  private:
    Fields f_;
    TagTermIndex tagTerms_;
};

} // namespace halcyra
