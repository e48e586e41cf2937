/*
 * Condenses stored signal rows into interest weights. fromLocalRows multiplies each row's base
 * weight by its age decay, adds the product to the row's category and source, and gives its tag
 * terms a share or a fixed search weight. The sums are signed, so a skip or a removed bookmark
 * offsets earlier interest. The constructor then builds the term index from the finished tag
 * weights.
 */
#include "local_ranking/recommendation_profile.h"

#include "local_ranking/lower_cased.h"
#include "news_data/json_fields.h"
#include "news_data/news_article.h"

#include <simdjson.h>

#include <algorithm>
#include <cmath>

namespace halcyra {
namespace {

constexpr double msPerDay = 86'400'000.0;

// A signal 21 days old counts half and one 42 days old a quarter; a time in the future counts in
// full.
double decay(qint64 ageMs) {
    return std::pow(0.5, double(std::max<qint64>(0, ageMs)) / msPerDay / RecommendationProfile::halfLifeDays);
}

} // namespace

// `f_` must stay declared before `tagTerms_`, which is built from the moved-in weights.
RecommendationProfile::RecommendationProfile(Fields fields)
    : f_(std::move(fields)), tagTerms_(f_.tagWeights) {}

double RecommendationProfile::baseWeight(const QString& kind, double value) {
    if (kind == QLatin1String("click"))
        return 1.0;
    // 50 gives 2.0; 75 and above give 3.0.
    if (kind == QLatin1String("dwell"))
        return std::min(value / dwellSecondsPerWeight, dwellWeightCap);
    if (kind == QLatin1String("complete"))
        return 3.0;
    if (kind == QLatin1String("bookmark"))
        return 4.0;
    if (kind == QLatin1String("bookmark_remove"))
        return -4.0;
    if (kind == QLatin1String("skip"))
        return -2.0;
    return 0.0; // "search" and unknown kinds
}

RecommendationProfile
RecommendationProfile::fromLocalRows(const QList<LocalNewsStore::RecommendationEventRow>& rows,
                                     QSet<QString> dislikedArticleIds, QSet<QString> blockedSourceIds,
                                     QSet<QString> readArticleIds, qint64 nowMs) {
    Fields f{.dislikedArticleIds = std::move(dislikedArticleIds),
             .blockedSourceIds = std::move(blockedSourceIds),
             .readArticleIds = std::move(readArticleIds),
             .eventCount = rows.size()};
    simdjson::dom::parser parser;
    for (const LocalNewsStore::RecommendationEventRow& row : rows) {
        // Skips are counted per article without decay, apart from the negative weight they add
        // below.
        if (row.kind == QLatin1String("skip"))
            f.skipCounts[row.article_id] += 1.0;
        const double w = baseWeight(row.kind, row.value) * decay(nowMs - row.occurred_at);
        if (!row.category.isEmpty())
            f.categoryWeights[row.category] += w;
        if (!row.source_id.isEmpty())
            f.sourceWeights[row.source_id] += w;

        // A search has base weight 0, so its terms get a fixed, undecayed 1.5. A click 21 days old
        // gives each term 1.0 * 0.5 * 0.5 = 0.25.
        const double termWeight =
            row.kind == QLatin1String("search") ? searchTermWeight : w * tagWeightFactor;
        // Category and source are already added, so a row without a tag array still counts there.
        const QByteArray tagsJson = row.tags_json.toUtf8();
        simdjson::dom::array tags;
        // Rows are written only by the store's own operations; one that is not an array has no terms.
        if (parser.parse(tagsJson.constData(), size_t(tagsJson.size())).get_array().get(tags))
            continue;
        for (const simdjson::dom::element tag : tags) {
            const QString term = lowerCased(json::textForm(tag)).trimmed();
            if (!term.isEmpty() && term.size() <= maxTermLength)
                f.tagWeights[term] += termWeight;
        }
    }
    return RecommendationProfile(std::move(f));
}

// Category wins when both reach the threshold. A fresh bookmark (4.0) is enough alone, but after
// 21 days it has decayed to 2.0 and is not.
QString RecommendationProfile::reasonFor(const NewsArticle& article) const {
    if (f_.categoryWeights.value(article.category()) >= reasonThreshold)
        return QStringLiteral("category");
    if (f_.sourceWeights.value(article.source_id()) >= reasonThreshold)
        return QStringLiteral("source");
    return QStringLiteral("recent");
}

} // namespace halcyra
