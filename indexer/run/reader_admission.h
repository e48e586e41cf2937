#pragma once

// Reader admission: a story is offered to readers only when the news program's own reader (download,
// decoding, extraction, exactly as the program runs them) gives a result for its page, so that every
// story the program lists opens in reader mode.

#include "indexer/fetch/host_slots.h"
#include "indexer/state/indexer_state.h"

#include <qcoro/qcorotask.h>

#include <functional>
#include <vector>

namespace halcyra::indexer {

struct AdmissionResult {
    QString url;
    bool ready = false;
};

// Runs the reader on each candidate's page, at most `atOnce` pages at a time and no more per host than
// `hosts` allows, and reports each result as it comes (so that it can be kept at once). Never throws.
// Pass named values (GCC 12 destroys a temporary inside co_await twice).
QCoro::Task<void> admitPages(std::vector<AdmissionCandidate> candidates, HostSlots& hosts, int atOnce,
                             std::function<void(const AdmissionResult&)> onResult);

} // namespace halcyra::indexer
