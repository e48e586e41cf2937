#include "local_ranking/rank_articles.h"

#include "local_ranking/recommendation_profile.h"

#include <QDateTime>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace halcyra {
namespace ranking {
namespace {

double clamp(double x, double lo, double hi) {
    return x < lo ? lo : x > hi ? hi : x;
}

QStringList lowerCased(const QStringList& texts) {
    QStringList lower;
    lower.reserve(texts.size());
    for (const QString& text : texts)
        lower.append(text.toLower());
    return lower;
}

// Small ids for the texts, in first-seen order, so the interleaving counts are array slots.
class Ids {
  public:
    int operator()(const QString& text) {
        const auto known = ids_.constFind(text);
        if (known != ids_.constEnd())
            return *known;
        const int id = int(ids_.size());
        ids_.insert(text, id);
        return id;
    }
    size_t size() const { return size_t(ids_.size()); }

  private:
    QHash<QString, int> ids_;
};

// Fills each next position k with the best remaining article whose category and source are still below
// their caps for k, or with the best remaining one when none is.
QList<NewsArticle> interleave(const QList<NewsArticle>& unique, const std::vector<ScoredArticle>& sorted) {
    struct Pick {
        const NewsArticle* article;
        int category;
        int source;
    };
    Ids categoryIds;
    Ids sourceIds;
    std::vector<Pick> remaining;
    remaining.reserve(sorted.size());
    for (const ScoredArticle& pair : sorted) {
        const NewsArticle& article = unique[pair.position];
        remaining.push_back({&article, categoryIds(article.category()), sourceIds(article.source_id())});
    }
    std::vector<int> categoryCount(categoryIds.size(), 0);
    std::vector<int> sourceCount(sourceIds.size(), 0);
    QList<NewsArticle> result;
    result.reserve(qsizetype(sorted.size()));
    while (!remaining.empty()) {
        const int k = int(result.size()) + 1;
        const int categoryLimit = categoryCap(k);
        const int sourceLimit = sourceCap(k);
        auto chosen = std::find_if(remaining.begin(), remaining.end(), [&](const Pick& pick) {
            return categoryCount[size_t(pick.category)] < categoryLimit &&
                   sourceCount[size_t(pick.source)] < sourceLimit;
        });
        if (chosen == remaining.end())
            chosen = remaining.begin();
        result.append(*chosen->article);
        ++categoryCount[size_t(chosen->category)];
        ++sourceCount[size_t(chosen->source)];
        remaining.erase(chosen);
    }
    return result;
}

} // namespace

int categoryCap(int k) {
    return std::max(1, int(std::ceil(double(k) * categoryShare)));
}

int sourceCap(int k) {
    return std::max(1, int(std::ceil(double(k) * sourceShare)));
}

QString titleKey(const QString& title) {
    static const QRegularExpression notLetterOrDigit(QStringLiteral("[^\\p{L}\\p{N}]"),
                                                     QRegularExpression::UseUnicodePropertiesOption);
    return title.toLower().remove(notLetterOrDigit);
}

double positionTerm(qsizetype i) {
    return std::max(0.0, positionScore - positionStep * double(i));
}

double freshnessTerm(const QDateTime& publishedAt, qint64 nowMs) {
    const qint64 minutes = (nowMs - publishedAt.toMSecsSinceEpoch()) / 60'000; // truncated toward zero
    const double hours = double(std::max<qint64>(0, minutes)) / 60.0;
    return std::max(0.0, freshnessScore - freshnessPerHour * hours);
}

QList<NewsArticle> uniqueArticles(const QList<NewsArticle>& articles) {
    QList<NewsArticle> unique;
    unique.reserve(articles.size());
    QSet<QString> seen;
    for (const NewsArticle& article : articles)
        if (!seen.contains(article.article_id())) {
            seen.insert(article.article_id());
            unique.append(article);
        }
    return unique;
}

std::vector<ScoredArticle> scoreArticles(const QList<NewsArticle>& unique,
                                         const RecommendationProfile& profile, qint64 nowMs) {
    std::vector<ScoredArticle> scored;
    scored.reserve(size_t(unique.size()));
    QSet<QString> seenTitleKeys;
    for (qsizetype i = 0; i < unique.size(); ++i) {
        const NewsArticle& article = unique[i];
        if (profile.blockedSourceIds().contains(article.source_id()) ||
            profile.dislikedArticleIds().contains(article.article_id()))
            continue;
        double s = positionTerm(i) + freshnessTerm(article.published_at(), nowMs);
        s += clamp(profile.categoryWeights().value(article.category()), categoryMin, categoryMax);
        s += clamp(profile.sourceWeights().value(article.source_id()), sourceMin, sourceMax);
        s += clamp(profile.tagTerms().sum(article.title().toLower(), lowerCased(article.tags())), tagMin,
                   tagMax);
        if (profile.readArticleIds().contains(article.article_id()))
            s -= readPenalty;
        s -= skipPenalty * clamp(profile.skipCounts().value(article.article_id()), 0.0, skipCountMax);
        const QString key = titleKey(article.title());
        if (seenTitleKeys.contains(key))
            s -= duplicateTitlePenalty;
        else
            seenTitleKeys.insert(key);
        scored.push_back({i, s});
    }
    return scored;
}

} // namespace ranking

QList<NewsArticle> rankArticles(const QList<NewsArticle>& articles, const RecommendationProfile& profile,
                                qint64 nowMs) {
    QList<NewsArticle> unique = ranking::uniqueArticles(articles);
    if (profile.eventCount() == 0 && profile.blockedSourceIds().isEmpty() &&
        profile.dislikedArticleIds().isEmpty())
        return unique;
    std::vector<ranking::ScoredArticle> scored = ranking::scoreArticles(unique, profile, nowMs);
    // Stable: equal scores keep the feed's order.
    std::stable_sort(
        scored.begin(), scored.end(),
        [](const ranking::ScoredArticle& a, const ranking::ScoredArticle& b) { return a.score > b.score; });
    return ranking::interleave(unique, scored);
}

QList<NewsArticle> rankArticles(const QList<NewsArticle>& articles, const RecommendationProfile& profile) {
    return rankArticles(articles, profile, QDateTime::currentMSecsSinceEpoch());
}

} // namespace halcyra
