#pragma once

// Grouping reports into events: reports of one language, published within a sliding window of each
// other, that tell of the same happening.
//
// The method, in time order (published time, then input order):
//  1. Each report is a weighted term vector (weighReports): rare names and numbers weigh most, words
//     every report uses weigh nothing.
//  2. Candidates: the open groups of the report's language that hold one of the report's keys (its
//     heaviest shared terms), through an index from term to group; the few dozen that share the most
//     keys with it (the newest among equals) are measured. A group is open while its last
//     report is within the window of the new one, so an event lives on as long as reports keep coming.
//  3. The report joins the candidate whose centroid (the mean of its reports' vectors) is most similar
//     to it, when that cosine reaches joinSimilarity; otherwise it starts a group of its own.
//  4. Groups are then merged on strong evidence, the most alike pair first: centroids at least
//     mergeSimilarity alike, within the window of each other. A merged group's centroid is recomputed
//     before it is compared again, so one merge never carries the next by chaining.
//  5. Reports left in groups too small to be events join the event whose centroid is most similar, when
//     that reaches reassignSimilarity (they do not move its centroid).
//  6. A group is an event only with at least minReports reports from at least minSources sources.
// Precision is favoured: splitting a happening in two costs less than mixing two happenings.
//
// Never throws.

#include "indexer/events/report_vectors.h"

#include <chrono>
#include <cstddef>
#include <vector>

namespace halcyra::indexer {

struct GroupingOptions {
    std::chrono::seconds window = std::chrono::hours(72);
    double joinSimilarity = 0.3;
    double mergeSimilarity = 0.35;
    double reassignSimilarity = 0.3;
    int minReports = 3;
    int minSources = 2;
};

// The events, each as the indices of its reports in time order; events in the order of their first
// report.
std::vector<std::vector<std::size_t>> groupReports(const std::vector<ReportText>& reports,
                                                   const ReportVectors& vectors,
                                                   const GroupingOptions& options);

// The indices of the reports in time order.
std::vector<std::size_t> timeOrder(const std::vector<ReportText>& reports);

} // namespace halcyra::indexer
