/*
 * Tries reader extraction on each candidate page and reports whether it gave a result, working on
 * several pages at once. admitPages runs readsInReaderMode through forEachAtMost, and each run
 * first waits for a lease for its page's host. `hosts` is held by reference, so it must outlive
 * the returned task.
 */
#include "indexer/run/reader_admission.h"

#include "indexer/common/bounded_parallel.h"
#include "reader_extraction/client_reader.h"

#include <QUrl>

#include <memory>

namespace halcyra::indexer {
namespace {

QCoro::Task<bool> readsInReaderMode(AdmissionCandidate candidate, HostSlots& hosts) {
    const QUrl url(candidate.url);
    QCoro::Task<HostSlots::Lease> waiting = hosts.acquire(url);
    // The lease lives until the coroutine ends, so it covers the whole extraction.
    const HostSlots::Lease lease = co_await std::move(waiting);
    const NewsArticle article(NewsArticle::Fields{
        .title = candidate.title, .original_url = candidate.url, .language = candidate.language});
    ClientReader reader;
    QCoro::Task<std::optional<ReaderResult>> extracting = reader.extract(article);
    const std::optional<ReaderResult> result = co_await std::move(extracting);
    co_return result.has_value();
}

} // namespace

QCoro::Task<void> admitPages(std::vector<AdmissionCandidate> candidates, HostSlots& hosts, int atOnce,
                             std::function<void(const AdmissionResult&)> onResult) {
    auto pages = std::make_shared<std::vector<AdmissionCandidate>>(std::move(candidates));
    QCoro::Task<void> all =
        forEachAtMost(pages->size(), atOnce, [pages, &hosts, onResult](std::size_t i) -> QCoro::Task<void> {
            const AdmissionCandidate candidate = (*pages)[i];
            bool ready = false;
            try {
                QCoro::Task<bool> reading = readsInReaderMode(candidate, hosts);
                ready = co_await std::move(reading);
            } catch (...) {
                // An exception counts as not ready, so one failing page is still reported and does
                // not stop the others.
                ready = false;
            }
            onResult(AdmissionResult{candidate.url, ready});
        });
    co_await std::move(all);
}

} // namespace halcyra::indexer
