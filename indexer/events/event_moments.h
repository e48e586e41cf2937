#pragma once

// The key moments of one event: its reports, in time order, gathered into moments of reports about the
// same development close in time. A report joins the moment whose centroid is most similar to it (at
// least `similarity`) among those whose last report is at most `gap` before it and whose reports are of
// the same kind (reactions with reactions, other reports with other reports); otherwise it opens a new
// moment. Never throws.

#include "indexer/events/report_vectors.h"

#include <chrono>
#include <cstddef>
#include <vector>

namespace halcyra::indexer {

struct MomentOptions {
    std::chrono::seconds gap = std::chrono::hours(12);
    double similarity = 0.35;
};

// `members`: indices into reports, in time order; `reaction`: per report (all of reports). The moments
// as indices in time order, in the order of their first report.
std::vector<std::vector<std::size_t>> splitMoments(const std::vector<std::size_t>& members,
                                                   const std::vector<ReportText>& reports,
                                                   const ReportVectors& vectors,
                                                   const std::vector<bool>& reaction,
                                                   const MomentOptions& options = {});

} // namespace halcyra::indexer
