/*
 * Ranks a candidate list in passes linked by indexes into the input: uniqueIndexes keeps the first
 * article of each id, scoreArticles leaves out excluded articles and sums the terms of the others,
 * and interleave reorders the sorted scores under category and source caps. The index vector given
 * to scoreArticles must come from the same article list, because its entries are used to index
 * that list. Articles are copied only when a result list is filled.
 */
#include "local_ranking/rank_articles.h"

#include "local_ranking/lower_cased.h"
#include "local_ranking/recommendation_profile.h"

#include <QDateTime>
#include <QHash>
#include <QSet>

#include <unicode/uniset.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace halcyra {
namespace ranking {
namespace {

double clamp(double x, double lo, double hi) {
    return x < lo ? lo : x > hi ? hi : x;
}

QStringList lowerCasedAll(const QStringList& texts) {
    QStringList lower;
    lower.reserve(texts.size());
    for (const QString& text : texts)
        lower.append(lowerCased(text));
    return lower;
}

// The characters the title key drops: every match of the Unicode-aware pattern "[^\p{L}\p{N}]". The
// pattern is a single character class, so ICU's compiled form of it (the same set the regular expression
// engine would match against) removes them without a regular expression pass per title.
const icu::UnicodeSet& notLetterOrDigit() {
    // Built on the first call and kept for the life of the process. If the pattern fails to
    // compile, the exception leaves the static uninitialised and the next call tries again.
    static const icu::UnicodeSet set = [] {
        UErrorCode status = U_ZERO_ERROR;
        icu::UnicodeSet compiled(icu::UnicodeString(u"[^\\p{L}\\p{N}]"), status);
        if (U_FAILURE(status))
            throw std::runtime_error(std::string("Title key pattern: ") + u_errorName(status));
        // Freezing makes the set immutable and speeds up contains(), which runs for each character
        // of a title.
        compiled.freeze();
        return compiled;
    }();
    return set;
}

QString titleKeyOfLowerCased(const QString& lowerTitle) {
    const icu::UnicodeSet& dropped = notLetterOrDigit();
    const auto* text = reinterpret_cast<const UChar*>(lowerTitle.utf16());
    const auto length = int32_t(lowerTitle.size());
    // Characters are only dropped, so a buffer of the input's length is enough, and truncate()
    // cuts off the unwritten tail. For example, "c++ 20!" has 7 units and leaves "c20", cut to 3.
    QString key(length, Qt::Uninitialized);
    QChar* out = key.data();
    for (int32_t at = 0; at < length;) {
        const int32_t start = at;
        UChar32 c;
        // Advances `at` by one or two units, so a surrogate pair is tested as one code point and
        // then copied or dropped whole.
        U16_NEXT(text, at, length, c);
        if (!dropped.contains(c))
            out = std::copy(lowerTitle.constData() + start, lowerTitle.constData() + at, out);
    }
    key.truncate(out - key.constData());
    return key;
}

// Small ids for the texts, in first-seen order, so the interleaving counts are array slots.
class Ids {
  public:
    int operator()(const QString& text) {
        const auto known = ids_.constFind(text);
        if (known != ids_.constEnd())
            return *known;
        // Taking the size before the insertion makes the ids run from 0 without gaps, as the count
        // arrays in interleave need.
        const int id = int(ids_.size());
        ids_.insert(text, id);
        return id;
    }
    size_t size() const { return size_t(ids_.size()); }

  private:
    QHash<QString, int> ids_;
};

QList<NewsArticle> withoutDuplicates(const QList<NewsArticle>& articles,
                                     const std::vector<qsizetype>& unique) {
    // Equal sizes mean that no duplicate was found, so the input is returned without building a
    // new list.
    if (unique.size() == size_t(articles.size()))
        return articles;
    QList<NewsArticle> result;
    result.reserve(qsizetype(unique.size()));
    for (const qsizetype index : unique)
        result.append(articles[index]);
    return result;
}

// Fills each next position k with the best remaining article whose category and source are still below
// their caps for k, or with the best remaining one when none is.
QList<NewsArticle> interleave(const QList<NewsArticle>& articles, const std::vector<ScoredArticle>& sorted) {
    // `article` points into the input list, which must stay unmodified while the picks are in use.
    struct Pick {
        const NewsArticle* article;
        int category;
        int source;
        bool taken = false;
    };
    Ids categoryIds;
    Ids sourceIds;
    std::vector<Pick> picks;
    picks.reserve(sorted.size());
    for (const ScoredArticle& pair : sorted) {
        const NewsArticle& article = articles[pair.index];
        picks.push_back({&article, categoryIds(article.category()), sourceIds(article.source_id())});
    }
    // Sized only now, after the loop above has given out all the ids.
    std::vector<int> categoryCount(categoryIds.size(), 0);
    std::vector<int> sourceCount(sourceIds.size(), 0);
    QList<NewsArticle> result;
    result.reserve(qsizetype(picks.size()));
    size_t first = 0; // the best remaining pick
    for (int k = 1; k <= int(picks.size()); ++k) {
        // Before round k exactly k - 1 picks are taken, so an untaken one remains and this loop
        // ends inside the vector.
        while (picks[first].taken)
            ++first;
        const int categoryLimit = categoryCap(k);
        const int sourceLimit = sourceCap(k);
        size_t chosen = first;
        // The scan goes from best to worst and stops at the first fit. With sorted picks A and B
        // of one category and C of another, all from different sources, A comes first; at k = 2
        // the category cap is still 1, so C passes B; at k = 3 the cap is 2 and B follows.
        for (size_t at = first; at < picks.size(); ++at) {
            const Pick& pick = picks[at];
            if (!pick.taken && categoryCount[size_t(pick.category)] < categoryLimit &&
                sourceCount[size_t(pick.source)] < sourceLimit) {
                chosen = at;
                break;
            }
        }
        Pick& pick = picks[chosen];
        pick.taken = true;
        result.append(*pick.article);
        ++categoryCount[size_t(pick.category)];
        ++sourceCount[size_t(pick.source)];
    }
    return result;
}

} // namespace

// Gives 1 for k = 1 and 2, 2 for k = 3 to 5, and 3 for k = 6. The lower bound of 1 matters only
// for k below 1.
int categoryCap(int k) {
    return std::max(1, int(std::ceil(double(k) * categoryShare)));
}

// Gives 1 for k = 1 to 4 and 2 for k = 5 to 8.
int sourceCap(int k) {
    return std::max(1, int(std::ceil(double(k) * sourceShare)));
}

QString titleKey(const QString& title) {
    return titleKeyOfLowerCased(lowerCased(title));
}

// Index 0 gives 80 and index 10 gives 77.2; from index 286 on the term stays at 0.
double positionTerm(qsizetype i) {
    return std::max(0.0, positionScore - positionStep * double(i));
}

// An article 90 minutes old gets 40 - 1.5 * 1.5 = 37.75, and after about 26 hours 40 minutes the
// term is 0. A publication time in the future counts as age zero.
double freshnessTerm(const QDateTime& publishedAt, qint64 nowMs) {
    const qint64 minutes = (nowMs - publishedAt.toMSecsSinceEpoch()) / 60'000; // truncated toward zero
    const double hours = double(std::max<qint64>(0, minutes)) / 60.0;
    return std::max(0.0, freshnessScore - freshnessPerHour * hours);
}

std::vector<qsizetype> uniqueIndexes(const QList<NewsArticle>& articles) {
    std::vector<qsizetype> unique;
    unique.reserve(size_t(articles.size()));
    QSet<QString> seen;
    seen.reserve(articles.size());
    for (qsizetype index = 0; index < articles.size(); ++index) {
        // Growth of the set shows whether the id was new, which saves a separate lookup before the
        // insertion.
        const qsizetype seenBefore = seen.size();
        seen.insert(articles[index].article_id());
        if (seen.size() > seenBefore)
            unique.push_back(index);
    }
    return unique;
}

std::vector<ScoredArticle> scoreArticles(const QList<NewsArticle>& articles,
                                         const std::vector<qsizetype>& unique,
                                         const RecommendationProfile& profile, qint64 nowMs) {
    std::vector<ScoredArticle> scored;
    scored.reserve(unique.size());
    QSet<QString> seenTitleKeys;
    for (size_t i = 0; i < unique.size(); ++i) {
        const NewsArticle& article = articles[unique[i]];
        // Excluded articles leave before their title key is recorded, so they cause no duplicate
        // penalty for others. They still use up a position: if the first article is blocked, the
        // second keeps index 1 and its 79.72.
        if (profile.blockedSourceIds().contains(article.source_id()) ||
            profile.dislikedArticleIds().contains(article.article_id()))
            continue;
        double s = positionTerm(qsizetype(i)) + freshnessTerm(article.published_at(), nowMs);
        // A missing key reads as 0. The clamp limits how far one interest can move an article: a
        // weight of 30 adds 14, and one of -20 takes off 8.
        s += clamp(profile.categoryWeights().value(article.category()), categoryMin, categoryMax);
        s += clamp(profile.sourceWeights().value(article.source_id()), sourceMin, sourceMax);
        const QString lowerTitle = lowerCased(article.title());
        // fromLocalRows stores its terms lower-cased, so title and tags are brought to the same
        // form before matching.
        s += clamp(profile.tagTerms().sum(lowerTitle, lowerCasedAll(article.tags())), tagMin, tagMax);
        if (profile.readArticleIds().contains(article.article_id()))
            s -= readPenalty;
        // Two skips cost 14 points; three or more cost 21.
        s -= skipPenalty * clamp(profile.skipCounts().value(article.article_id()), 0.0, skipCountMax);
        // The first scored article with a title key, in input order, goes unpenalised, even if a
        // later one scores higher. Titles without letters or digits share the empty key and so
        // count as duplicates of each other.
        const qsizetype keysBefore = seenTitleKeys.size();
        seenTitleKeys.insert(titleKeyOfLowerCased(lowerTitle));
        if (seenTitleKeys.size() == keysBefore)
            s -= duplicateTitlePenalty;
        // Stores the index in the input list, not `i`, because interleave looks the article up
        // there.
        scored.push_back({unique[i], s});
    }
    return scored;
}

} // namespace ranking

QList<NewsArticle> rankArticles(const QList<NewsArticle>& articles, const RecommendationProfile& profile,
                                qint64 nowMs) {
    const std::vector<qsizetype> unique = ranking::uniqueIndexes(articles);
    // Without signals, blocks or dislikes the feed's own order stands, and neither freshness nor
    // the read penalty is applied.
    if (profile.eventCount() == 0 && profile.blockedSourceIds().isEmpty() &&
        profile.dislikedArticleIds().isEmpty())
        return ranking::withoutDuplicates(articles, unique);
    std::vector<ranking::ScoredArticle> scored = ranking::scoreArticles(articles, unique, profile, nowMs);
    // Stable: equal scores keep the feed's order.
    std::stable_sort(
        scored.begin(), scored.end(),
        [](const ranking::ScoredArticle& a, const ranking::ScoredArticle& b) { return a.score > b.score; });
    return ranking::interleave(articles, scored);
}

// The clock is read once, so one call measures all ages from the same instant.
QList<NewsArticle> rankArticles(const QList<NewsArticle>& articles, const RecommendationProfile& profile) {
    return rankArticles(articles, profile, QDateTime::currentMSecsSinceEpoch());
}

} // namespace halcyra
