/*
 * Places one event's reports into moments in a single greedy pass: a report is placed once, its
 * vector shifts the centroid of the moment it joins, and later reports are compared with the
 * shifted centroid.
 */
#include "indexer/events/event_moments.h"

namespace halcyra::indexer {

std::vector<std::vector<std::size_t>>
splitMoments(const std::vector<std::size_t>& members, const std::vector<ReportText>& reports,
             const ReportVectors& vectors, const std::vector<bool>& reaction, const MomentOptions& options) {
    struct Moment {
        Centroid centroid{};
        std::vector<std::size_t> reports{};
        qint64 last = 0;
        bool reaction = false;
    };
    const qint64 gapMs = qint64(options.gap.count()) * 1000;
    std::vector<Moment> moments;
    for (const std::size_t i : members) {
        const qint64 at = reports[i].publishedAtMs;
        // The index one past the end stands for "no moment fits"; if it survives the loop, the new
        // moment is opened at exactly that index.
        std::size_t best = moments.size();
        double bestSimilarity = options.similarity;
        for (std::size_t m = 0; m < moments.size(); ++m) {
            if (moments[m].reaction != reaction[i] || moments[m].last < at - gapMs)
                continue;
            const double similarity = moments[m].centroid.cosine(vectors.vectors[i]);
            // A similarity equal to the threshold still joins, and a tie goes to the moment opened
            // later.
            if (similarity >= bestSimilarity)
                best = m, bestSimilarity = similarity;
        }
        if (best == moments.size())
            moments.push_back({.reaction = reaction[i]});
        moments[best].centroid.add(vectors.vectors[i]);
        moments[best].reports.push_back(i);
        moments[best].last = std::max(moments[best].last, at);
    }
    std::vector<std::vector<std::size_t>> out;
    out.reserve(moments.size());
    for (Moment& moment : moments)
        out.push_back(std::move(moment.reports));
    return out;
}

} // namespace halcyra::indexer
