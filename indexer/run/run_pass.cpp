/*
 * Carries out one indexer pass, from fetching the feeds to publishing the documents. A shared Pass
 * holds the state database, the host slots, the clock reading and the running summary, and the
 * coroutines of each stage work through it. The stages run strictly one after another: sources,
 * reader admission, picture sizes, then events and publication; within the first three, several
 * steps are under way at once up to a limit. The stages hand work on through the state database,
 * where each writes its results and the next asks for what is left to do. Feed parsing is handed
 * to a worker thread.
 */
#include "indexer/run/run_pass.h"

#include "indexer/common/bounded_parallel.h"
#include "indexer/events/event_builder.h"
#include "indexer/feeds/feed_error.h"
#include "indexer/feeds/parse_feed.h"
#include "indexer/fetch/back_off.h"
#include "indexer/fetch/feed_fetcher.h"
#include "indexer/fetch/host_slots.h"
#include "indexer/fetch/image_size_probe.h"
#include "indexer/normalise/normalise_item.h"
#include "indexer/publish/document_tree.h"
#include "indexer/run/reader_admission.h"
#include "indexer/state/indexer_state.h"

#include <QElapsedTimer>
#include <QtConcurrent/QtConcurrentRun>
#include <qcoro/qcorofuture.h>

#include <memory>

namespace halcyra::indexer {
namespace {

// A feed read and normalised on a worker thread.
struct ReadFeed {
    std::vector<NormalisedItem> items;
    // Counts the feed's items before normalising, so it can exceed items.size(): 20 items of which
    // 3 are dropped give 20 here and 17 stories.
    int itemCount = 0;
    QStringList warnings;
    QString error; // not a feed; empty when it is
};

// Works on its arguments alone and does not touch the Pass, which lets it run on another thread.
// Exceptions become `error`; the caller then ignores whatever items were gathered before the
// throw.
ReadFeed readFeed(const QByteArray& body, const FeedOrigin& origin, const NewsSource& source,
                  const QDateTime& now) {
    ReadFeed read;
    try {
        const ParsedFeed feed = parseFeed(body, origin);
        read.itemCount = int(feed.items.size());
        read.warnings = feed.warnings;
        for (const FeedItem& item : feed.items) {
            // An empty result means the item gives no story; it is left out without a warning from
            // here.
            if (std::optional<NormalisedItem> story = normaliseItem(item, source, feed, now))
                read.items.push_back(std::move(*story));
        }
    } catch (const std::exception& e) {
        read.error = QString::fromUtf8(e.what());
    }
    return read;
}

// The pass's shared parts, kept alive by every step that runs.
struct Pass {
    // The order of these members matters, because C++ initialises them as declared: state needs
    // options.statePath, and fetcher takes hosts and the options.
    RunOptions options;
    // Held by reference, so the observer must outlive the whole pass.
    RunObserver& observer;
    IndexerState state;
    HostSlots hosts;
    FeedFetcher fetcher;
    // Read once, so that back-off, ages, records and the publication all use the same moment
    // however long the pass takes.
    QDateTime now;
    RunSummary summary;
    QSet<QString> officialSources;

    // `options` in this list is the member, already filled; runOptions has been moved from by
    // then.
    Pass(RunOptions runOptions, RunObserver& runObserver)
        : options(std::move(runOptions)), observer(runObserver), state(options.statePath),
          fetcher(hosts, fetchOptions(options)), now(QDateTime::currentDateTimeUtc()) {}

    // Static, since it is called while the Pass is still being built. Without a limit in the
    // options, the fetcher's default stands.
    static FetchOptions fetchOptions(const RunOptions& options) {
        FetchOptions fetch;
        if (options.feedTimeLimit)
            fetch.timeLimit = *options.feedTimeLimit;
        return fetch;
    }

    // indexSource calls this once on either of its ways out, so a source is counted under one
    // outcome. The totals are updated before the observer hears of it.
    void report(const SourceReport& report) {
        switch (report.outcome) {
        case SourceReport::Outcome::Read:
            ++summary.read;
            break;
        case SourceReport::Outcome::Unchanged:
            ++summary.unchanged;
            break;
        case SourceReport::Outcome::BackedOff:
            ++summary.backedOff;
            break;
        case SourceReport::Outcome::Failed:
            ++summary.failed;
            break;
        }
        summary.items += report.items;
        summary.newStories += report.newStories;
        observer.sourceDone(report);
    }

    // Fills the report before writing to the database, so the time of the next attempt is there
    // even when the write throws.
    void fail(SourceReport& report, const NewsSource& source, int failuresBefore, const QString& error,
              std::optional<std::chrono::seconds> retryAfter) {
        report.outcome = SourceReport::Outcome::Failed;
        report.error = error;
        // The failure at hand is counted in: with 2 failures stored, 3 is passed. retryAfter is
        // the server's wish, and is empty when the feed arrived but could not be read.
        report.nextAttemptAt = nextAttemptAfterFailure(now, failuresBefore + 1, retryAfter);
        state.recordFailure(source.sourceId, source.url, error, *report.nextAttemptAt);
    }
};

// Both parameters are taken by value, so that the coroutine's frame owns them across each
// suspension.
QCoro::Task<void> indexSource(std::shared_ptr<Pass> pass, NewsSource source) {
    const SourceState stored = pass->state.source(source.sourceId, source.url);
    SourceReport report;
    report.sourceId = source.sourceId;
    report.url = stored.url;
    // Strictly later than now: a source whose time is exactly the pass's start is fetched. The
    // report repeats the stored error and time, and nothing is written to the state.
    if (stored.nextAttemptAt && *stored.nextAttemptAt > pass->now) {
        report.outcome = SourceReport::Outcome::BackedOff;
        report.error = stored.lastError;
        report.nextAttemptAt = stored.nextAttemptAt;
        pass->report(report);
        co_return;
    }
    // Uses the stored address, not the one from the sources file, along with the validators from
    // the last fetch, which let the server answer that nothing changed.
    const FeedRequest request{QUrl(stored.url), stored.etag, stored.lastModified};
    QCoro::Task<FeedResponse> fetching = pass->fetcher.fetch(request);
    const FeedResponse response = co_await std::move(fetching);
    try {
        if (response.outcome == FeedResponse::Outcome::NotModified) {
            report.outcome = SourceReport::Outcome::Unchanged;
            pass->state.recordNotModified(source.sourceId, pass->now);
        } else if (response.outcome == FeedResponse::Outcome::Failed) {
            pass->fail(report, source, stored.failures, response.error, response.retryAfter);
        } else {
            const FeedOrigin origin{response.finalUrl, response.contentType};
            // Parsing runs on Qt's thread pool with copies of the arguments, while the awaiting
            // thread goes on with other sources.
            QFuture<ReadFeed> reading = QtConcurrent::run(readFeed, response.body, origin, source, pass->now);
            const ReadFeed read = co_await reading;
            report.warnings = read.warnings;
            if (!read.error.isEmpty()) {
                pass->fail(report, source, stored.failures, read.error, std::nullopt);
            } else {
                report.outcome = SourceReport::Outcome::Read;
                report.items = read.itemCount;
                // Stories are stored before recordFetched keeps the new validators. In the other
                // order, a failed write here would leave the new etag behind, and a later "not
                // modified" answer would hide the stories that were lost.
                report.newStories = pass->state.storeItems(source.sourceId, read.items, pass->now);
                if (response.movedTo)
                    report.movedTo = response.movedTo->toString(QUrl::FullyEncoded);
                // Takes both the address in the sources file and the one to read from now on: the
                // new address after a move, otherwise the stored one, so that an earlier move is
                // not undone.
                pass->state.recordFetched(source.sourceId, source.url,
                                          report.movedTo.isEmpty() ? stored.url : report.movedTo,
                                          response.etag, response.lastModified, pass->now);
            }
        }
    } catch (const std::exception& e) {
        // The state database refused a write: the source counts as failed, the others go on.
        report.outcome = SourceReport::Outcome::Failed;
        report.error = QStringLiteral("cannot keep what was read: %1").arg(QString::fromUtf8(e.what()));
    }
    pass->report(report);
}

} // namespace

NewsSource effectiveSource(NewsSource source) {
    if (source.sourceRole.isEmpty())
        source.sourceRole = QStringLiteral("CORE_NEWS");
    if (source.todo.contains(QLatin1String("country_or_region")))
        source.countryOrRegion.reset();
    return source;
}

QCoro::Task<RunSummary> runPass(std::vector<NewsSource> sources, RunOptions options, RunObserver& observer) {
    QElapsedTimer clock;
    clock.start();
    auto pass = std::make_shared<Pass>(std::move(options), observer);
    pass->summary.sources = int(sources.size());
    observer.started(pass->summary.sources);

    for (const NewsSource& source : sources)
        if (source.official)
            pass->officialSources.insert(source.sourceId);
    // The vector is moved from here, so its size and the official ids have to be taken before
    // this.
    auto list = std::make_shared<std::vector<NewsSource>>(std::move(sources));
    QCoro::Task<void> indexing =
        forEachAtMost(list->size(), pass->options.feedsAtOnce,
                      [pass, list](std::size_t i) { return indexSource(pass, effectiveSource((*list)[i])); });
    co_await std::move(indexing);

    // With the default 72 hours this is 259,200 seconds before the pass's start. The same limit
    // serves admission, pictures, forgetting and publishing.
    const QDateTime notBefore = pass->now.addSecs(-std::chrono::seconds(pass->options.maxAge).count());
    // At 0 the observer never hears of admission, and the progress line leaves that part out.
    if (pass->options.admissionsPerRun > 0) {
        // Refused pages last checked before this moment may be tried again.
        const QDateTime recheckBefore =
            pass->now.addSecs(-std::chrono::seconds(pass->options.recheckRefused).count());
        std::vector<AdmissionCandidate> pages =
            pass->state.pagesToAdmit(notBefore, recheckBefore, pass->options.admissionsPerRun);
        observer.admissionStarted(int(pages.size()));
        QCoro::Task<void> admitting =
            admitPages(std::move(pages), pass->hosts, pass->options.admissionsAtOnce,
                       [pass](const AdmissionResult& result) {
                           ++pass->summary.pagesChecked;
                           // Counted before the write, so the summary shows what the reader said
                           // even when the result could not be kept.
                           pass->summary.pagesReady += result.ready ? 1 : 0;
                           try {
                               pass->state.recordAdmission(result.url, result.ready, pass->now);
                           } catch (const std::exception&) {
                               // Not kept: the page is simply checked again next time.
                           }
                           pass->observer.pageAdmitted(result.url, result.ready);
                       });
        co_await std::move(admitting);
    }

    // Comes after admission, so that pages admitted in this very pass can have their pictures
    // measured too.
    if (pass->options.picturesPerRun > 0) {
        auto pictures = std::make_shared<std::vector<QString>>();
        try {
            *pictures = pass->state.picturesToMeasure(notBefore, pass->options.picturesPerRun);
        } catch (const std::exception&) {
            // Not measured this time; the stories go out without their pictures' sizes.
        }
        QCoro::Task<void> measuring =
            forEachAtMost(pictures->size(), pass->options.admissionsAtOnce,
                          [pass, pictures](std::size_t i) -> QCoro::Task<void> {
                              // The captures live in the lambda object, not in the coroutine's
                              // frame, so that object must outlive each step that has been
                              // started.
                              const QString url = (*pictures)[i];
                              QCoro::Task<std::optional<QSize>> probing =
                                  probeImageSize(QUrl(url), pass->hosts);
                              const std::optional<QSize> size = co_await std::move(probing);
                              pass->summary.picturesMeasured += size ? 1 : 0;
                              try {
                                  // Written even when no size was found; `size` is then empty, and
                                  // picturesMeasured does not count it.
                                  pass->state.recordPictureSize(url, size, pass->now);
                              } catch (const std::exception&) {
                              }
                          });
        co_await std::move(measuring);
    }

    try {
        // Old stories leave the state before the rest are read. An exception anywhere in this
        // block ends it, leaves `published` unset and goes into publishError.
        pass->state.forgetBefore(notBefore);
        const std::vector<NewsArticle> stories = pass->state.stories(notBefore);
        pass->summary.storiesKept = int(stories.size());
        for (const NewsArticle& story : stories)
            pass->summary.stories += story.reader_ready() ? 1 : 0;
        // The generation is "g" and the pass's start in milliseconds, written in base 36:
        // 1,000,000 would give "glfls".
        const DocumentOptions documentOptions{
            .now = pass->now,
            .generation = QStringLiteral("g") + QString::number(pass->now.toMSecsSinceEpoch(), 36)};
        // The ids kept by earlier passes go in, and the new mapping is written back below, so that
        // ids can carry over between passes.
        const std::vector<EventRecord> events = buildEvents(
            stories, {.now = pass->now, .officialSources = pass->officialSources, .needsReaderReady = true},
            pass->state.eventIds());
        QHash<QString, QString> eventOfStory;
        for (const EventRecord& event : events)
            for (const QString& article : event.articleIds)
                eventOfStory.insert(article, event.eventId);
        // Kept before the documents are built, so the ids stay recorded even if checking or
        // publishing then fails.
        pass->state.keepEventIds(eventOfStory);
        const std::vector<Document> documents = buildDocuments(stories, documentOptions, events);
        checkDocuments(documents);
        Publisher publisher(pass->options.outDir, pass->options.keepEarlierPages);
        pass->summary.published = publisher.publish(documents, pass->now);
    } catch (const std::exception& e) {
        pass->summary.publishError = QString::fromUtf8(e.what());
    }
    // Set before finished(), because the observer prints it.
    pass->summary.elapsedMs = clock.elapsed();
    observer.finished(pass->summary);
    co_return pass->summary;
}

} // namespace halcyra::indexer
