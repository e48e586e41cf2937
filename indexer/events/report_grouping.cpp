/*
 * Builds events in three stages over one vector of groups, which groupReports runs in a fixed
 * order. formGroups places each report in time order, mergeGroups joins groups that turned out
 * alike, and reassignStragglers offers the reports of undersized groups to the larger ones. Groups
 * are referred to by their index in the vector throughout, so a merged group is marked dead and
 * not erased. Each stage finds its candidates through an index from term to groups, which avoids
 * comparing everything with everything. The final filter and the sorting come last, because the
 * earlier stages append members out of time order.
 */
#include "indexer/events/report_grouping.h"

#include <QSet>
#include <QString>

#include <algorithm>
#include <numeric>
#include <queue>
#include <tuple>
#include <unordered_map>

namespace halcyra::indexer {
namespace {

// Terms of a centroid under which a group is found when merging and reassigning.
constexpr std::size_t heavyTerms = 8;
// A term that this many groups hold tells them apart no better than a common word: it is not used to
// find candidates (their similarity is still measured on every term they share).
constexpr std::size_t crowdedTerm = 200;
// The candidates whose similarity to a new report is measured, at most.
constexpr std::size_t candidatesMeasured = 40;

// `first` and `last` span the reports placed by forming and merging. Reassigned reports do not
// widen them.
struct Group {
    QString language{};
    Centroid centroid{};
    std::vector<std::size_t> members{};
    qint64 first = 0;
    qint64 last = 0;
    std::vector<int> keys{}; // the keys under which the group is indexed while it is open
    bool alive = true;
    int version = 0; // grows with each merge into the group
};

// True when the gap between the two spans is at most the window, whichever comes first;
// overlapping spans always pass. With 72 hours, a group ending at hour 10 and one starting at hour
// 82 still qualify.
bool within(const Group& a, const Group& b, qint64 windowMs) {
    return a.first - windowMs <= b.last && b.first - windowMs <= a.last;
}

// Step 2 and 3: one pass in time order.
std::vector<Group> formGroups(const std::vector<ReportText>& reports, const ReportVectors& vectors,
                              const GroupingOptions& options, qint64 windowMs) {
    std::vector<Group> groups;
    std::unordered_map<int, std::vector<std::size_t>> byKey; // key -> groups, open or not yet pruned
    for (const std::size_t i : timeOrder(reports)) {
        const ReportText& report = reports[i];
        const qint64 openAfter = report.publishedAtMs - windowMs;
        std::vector<std::size_t> candidates;
        for (const int key : vectors.keys[i]) {
            const auto found = byKey.find(key);
            if (found == byKey.end())
                continue;
            std::vector<std::size_t>& list = found->second;
            // Reports come in time order, so `openAfter` only grows: a group closed for this
            // report is closed for all later ones and can be dropped for good. Pruning before the
            // size test means that only open groups count as crowding.
            std::erase_if(list, [&](std::size_t g) { return groups[g].last < openAfter; });
            if (list.size() > crowdedTerm)
                continue;
            for (const std::size_t g : list)
                if (groups[g].language == report.language)
                    candidates.push_back(g);
        }
        // The groups that share the most keys with the report, the newest first among equals.
        std::sort(candidates.begin(), candidates.end());
        // A group was added once for each key it shares, so after sorting, the length of its run
        // is the number of shared keys: 4, 7, 4 becomes 4, 4, 7 and gives (2, 4) and (1, 7).
        std::vector<std::pair<int, std::size_t>> shared; // (keys shared, group)
        for (auto run = candidates.begin(); run != candidates.end();) {
            const auto end = std::upper_bound(run, candidates.end(), *run);
            shared.emplace_back(int(end - run), *run);
            run = end;
        }
        const std::size_t measured = std::min(shared.size(), candidatesMeasured);
        // Pairs compare by key count, then by group index. Groups are appended as they start, so
        // the higher index is the newer group.
        std::partial_sort(shared.begin(), shared.begin() + std::ptrdiff_t(measured), shared.end(),
                          [](const auto& a, const auto& b) { return a > b; });
        candidates.clear();
        for (std::size_t k = 0; k < measured; ++k)
            candidates.push_back(shared[k].second);

        // The index one past the end means that no candidate reached joinSimilarity, and it is
        // also the index the new group will get.
        std::size_t best = groups.size();
        double bestSimilarity = options.joinSimilarity;
        for (const std::size_t g : candidates) {
            const double similarity = groups[g].centroid.cosine(vectors.vectors[i]);
            if (similarity >= bestSimilarity)
                best = g, bestSimilarity = similarity;
        }
        if (best == groups.size())
            groups.push_back({.language = report.language, .first = report.publishedAtMs});
        // The reference is taken only after the possible push_back, which may move the whole
        // vector.
        Group& group = groups[best];
        group.centroid.add(vectors.vectors[i]);
        group.members.push_back(i);
        group.last = std::max(group.last, report.publishedAtMs);
        // A group is indexed under the keys of all its members, once per key. The check on
        // `group.keys` keeps it from being listed twice, which would inflate the count of shared
        // keys above.
        for (const int key : vectors.keys[i]) {
            if (std::find(group.keys.begin(), group.keys.end(), key) != group.keys.end())
                continue;
            group.keys.push_back(key);
            byKey[key].push_back(best);
        }
    }
    return groups;
}

// Step 4: agglomerative merging of the groups of at least two reports.
void mergeGroups(std::vector<Group>& groups, const GroupingOptions& options, qint64 windowMs) {
    struct Pair {
        double similarity;
        std::size_t a, b;
        int versionA, versionB;
        // The queue yields its greatest element, so a and b are compared the other way round:
        // among equal similarities the pair with the lower indices comes out first. This keeps the
        // order of merges the same for the same input.
        bool operator<(const Pair& other) const {
            return std::tie(similarity, other.a, other.b) < std::tie(other.similarity, a, b);
        }
    };
    std::priority_queue<Pair> queue;
    std::unordered_map<int, std::vector<std::size_t>> byHeavy;
    // Measures a group against those already listed under its heaviest terms, queues the pairs
    // that are alike enough, and lists the group itself. In the first round each group meets those
    // proposed before it, so a pair need not be tried from both sides.
    const auto propose = [&](std::size_t g) {
        std::vector<std::size_t> seen;
        for (const int term : groups[g].centroid.heaviest(heavyTerms)) {
            std::vector<std::size_t>& list = byHeavy[term];
            std::erase_if(list, [&](std::size_t o) { return !groups[o].alive; });
            if (list.size() > crowdedTerm) {
                // The group is listed even under a crowded term: once merges have removed enough
                // dead entries, the term becomes usable again and the group must be found there.
                if (std::find(list.begin(), list.end(), g) == list.end())
                    list.push_back(g);
                continue;
            }
            for (const std::size_t other : list) {
                // After a merge the group is proposed again while its old entries remain, so it
                // can meet itself here. Another group can turn up under several terms but is
                // measured once.
                if (other == g || std::find(seen.begin(), seen.end(), other) != seen.end())
                    continue;
                seen.push_back(other);
                if (groups[other].language != groups[g].language ||
                    !within(groups[other], groups[g], windowMs))
                    continue;
                const double similarity = groups[g].centroid.cosine(groups[other].centroid);
                if (similarity >= options.mergeSimilarity) {
                    // The lower index always comes first and is the one that survives a merge. The
                    // versions are stored in the same order, so the check on the popped pair
                    // compares like with like.
                    const std::size_t a = std::min(g, other);
                    const std::size_t b = std::max(g, other);
                    queue.push({similarity, a, b, groups[a].version, groups[b].version});
                }
            }
            if (std::find(list.begin(), list.end(), g) == list.end())
                list.push_back(g);
        }
    };
    for (std::size_t g = 0; g < groups.size(); ++g)
        if (groups[g].members.size() >= 2)
            propose(g);
    // Say 1-2 is queued at 0.6 and 2-3 at 0.5. Merging 2 into 1 makes the second pair void, and
    // propose(1) measures the merged centroid against 3 afresh. Every merge retires one group, so
    // the loop ends.
    while (!queue.empty()) {
        const Pair pair = queue.top();
        queue.pop();
        Group& a = groups[pair.a];
        Group& b = groups[pair.b];
        if (!a.alive || !b.alive || a.version != pair.versionA || b.version != pair.versionB)
            continue; // a merge changed one of them since: it was proposed again then
        a.centroid.add(b.centroid);
        a.members.insert(a.members.end(), b.members.begin(), b.members.end());
        a.first = std::min(a.first, b.first);
        a.last = std::max(a.last, b.last);
        // Voids the queued pairs that were measured with the old centroid. It has to happen before
        // propose, which stores the current version in the new pairs.
        ++a.version;
        b.alive = false;
        b.centroid = {};
        propose(pair.a);
    }
}

// Step 5: the reports of groups too small to be events, to the most similar event.
void reassignStragglers(std::vector<Group>& groups, const std::vector<ReportText>& reports,
                        const ReportVectors& vectors, const GroupingOptions& options, qint64 windowMs) {
    // Only groups that already have minReports are indexed, so stragglers cannot lift a small
    // group to the size of an event.
    std::unordered_map<int, std::vector<std::size_t>> byHeavy;
    for (std::size_t g = 0; g < groups.size(); ++g)
        if (groups[g].alive && int(groups[g].members.size()) >= options.minReports)
            for (const int term : groups[g].centroid.heaviest(heavyTerms))
                byHeavy[term].push_back(g);
    // A move adds only to `members`; centroid, `first` and `last` stay, so every straggler is
    // measured against the same events whatever its turn.
    std::vector<std::pair<std::size_t, std::size_t>> moves; // report, group
    for (const Group& small : groups) {
        if (!small.alive || int(small.members.size()) >= options.minReports)
            continue;
        for (const std::size_t i : small.members) {
            const qint64 at = reports[i].publishedAtMs;
            std::size_t best = groups.size();
            double bestSimilarity = options.reassignSimilarity;
            // A report's keys are looked up among the heaviest terms of the events. An event
            // sharing several keys is measured more than once, with the same result.
            for (const int key : vectors.keys[i]) {
                const auto found = byHeavy.find(key);
                if (found == byHeavy.end() || found->second.size() > crowdedTerm)
                    continue;
                for (const std::size_t g : found->second) {
                    const Group& event = groups[g];
                    // Unlike in formGroups, the report may also lie before the event, by up to the
                    // window.
                    if (event.language != reports[i].language || at < event.first - windowMs ||
                        at > event.last + windowMs)
                        continue;
                    const double similarity = event.centroid.cosine(vectors.vectors[i]);
                    if (similarity >= bestSimilarity)
                        best = g, bestSimilarity = similarity;
                }
            }
            if (best != groups.size())
                moves.emplace_back(i, best);
        }
    }
    // The small groups stay as they are: they are no events either way.
    for (const auto& [i, g] : moves)
        groups[g].members.push_back(i);
}

} // namespace

// The stable sort keeps reports of equal time in input order, which makes the grouping repeatable.
std::vector<std::size_t> timeOrder(const std::vector<ReportText>& reports) {
    std::vector<std::size_t> order(reports.size());
    std::iota(order.begin(), order.end(), std::size_t(0));
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return reports[a].publishedAtMs < reports[b].publishedAtMs;
    });
    return order;
}

std::vector<std::vector<std::size_t>> groupReports(const std::vector<ReportText>& reports,
                                                   const ReportVectors& vectors,
                                                   const GroupingOptions& options) {
    const qint64 windowMs = qint64(options.window.count()) * 1000;
    std::vector<Group> groups = formGroups(reports, vectors, options, windowMs);
    mergeGroups(groups, options, windowMs);
    reassignStragglers(groups, reports, vectors, options, windowMs);

    std::vector<std::vector<std::size_t>> events;
    for (Group& group : groups) {
        std::vector<std::size_t>& members = group.members;
        if (!group.alive || int(members.size()) < options.minReports)
            continue;
        // Sources are counted after reassignment, so a straggler can supply the second source an
        // event lacked. Three reports from a single source do not pass with minSources at 2.
        QSet<QString> sources;
        for (const std::size_t m : members)
            sources.insert(reports[m].sourceId);
        if (sources.size() < options.minSources)
            continue;
        // Merging and reassigning append members at the end, so the order is restored here. The
        // sort of the events below relies on it, taking front() as the first report.
        std::stable_sort(members.begin(), members.end(), [&](std::size_t a, std::size_t b) {
            return reports[a].publishedAtMs != reports[b].publishedAtMs
                       ? reports[a].publishedAtMs < reports[b].publishedAtMs
                       : a < b;
        });
        events.push_back(std::move(members));
    }
    // The order in which groups were started is not enough, since a merge or a straggler can give
    // an event an earlier first report.
    std::sort(events.begin(), events.end(), [&](const auto& a, const auto& b) {
        return reports[a.front()].publishedAtMs != reports[b.front()].publishedAtMs
                   ? reports[a.front()].publishedAtMs < reports[b.front()].publishedAtMs
                   : a.front() < b.front();
    });
    return events;
}

} // namespace halcyra::indexer
