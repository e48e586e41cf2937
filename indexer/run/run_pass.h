#pragma once

// One pass of the indexer: every source is fetched (a source that is backed off waits for its time),
// parsed, normalised and kept in the state database; pages of new stories go through reader admission,
// and the pictures of admitted stories whose size the feed did not give are measured; the stories are
// grouped into events (indexer/events); then the documents of the news data server are written, checked with
// the news program's own decoders and published at once. What one source does never stops the others; each
// source's work is committed as it ends, so a pass that is killed loses nothing it had kept.
//
// Failures: runPass throws std::runtime_error only when the state database cannot be opened; a
// publication that fails is reported in the summary (publishError).

#include "indexer/publish/publisher.h"
#include "indexer/sources/news_source.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <qcoro/qcorotask.h>

#include <chrono>
#include <optional>
#include <vector>

namespace halcyra::indexer {

// Every member has a default, so that designated initializers may name only some of them.
struct RunOptions {
    QString outDir{};
    QString statePath{};
    // New or refused pages checked by reader admission in one pass; 0 checks none.
    int admissionsPerRun = 300;
    // Pages read by reader admission (and pictures measured) at the same time, over all hosts.
    int admissionsAtOnce = 8;
    // Pictures of published stories whose size the feed does not give, measured from their files'
    // first bytes in one pass (the program shows a story's picture only when it knows its size).
    int picturesPerRun = 300;
    // Feeds fetched at the same time (over all hosts).
    int feedsAtOnce = 16;
    // Stories published longer ago than this leave the documents (and the state).
    std::chrono::hours maxAge{72};
    // A page that reader admission refused is tried again after this long, while its story is current.
    std::chrono::hours recheckRefused{12};
    // Pages of earlier publications stay readable this long.
    std::chrono::seconds keepEarlierPages = std::chrono::hours(2);
    // The time limit of one feed's exchange; empty: the fetcher's own.
    std::optional<std::chrono::milliseconds> feedTimeLimit{};
};

struct SourceReport {
    enum class Outcome { Read, Unchanged, BackedOff, Failed };
    QString sourceId;
    QString url;
    Outcome outcome = Outcome::Failed;
    int items = 0;      // items read from the feed
    int newStories = 0; // of which stories not kept before
    QStringList warnings;
    QString error;                          // Failed only
    std::optional<QDateTime> nextAttemptAt; // Failed and BackedOff: when it is fetched again
    QString movedTo;                        // the feed moved here for good; empty when it did not
};

struct RunSummary {
    int sources = 0;
    int read = 0;
    int unchanged = 0;
    int backedOff = 0;
    int failed = 0;
    int items = 0;
    int newStories = 0;
    int pagesChecked = 0;
    int pagesReady = 0;
    int picturesMeasured = 0;
    int stories = 0;     // stories in the documents (reader-ready, within the age)
    int storiesKept = 0; // stories in the state, ready or not
    std::optional<PublishResult> published;
    QString publishError; // why nothing was published; empty when it was
    qint64 elapsedMs = 0;
};

// What a pass tells as it goes; every call comes on the pass's thread.
class RunObserver {
  public:
    virtual ~RunObserver() = default;
    virtual void started(int sources) { (void)sources; }
    virtual void sourceDone(const SourceReport& report) { (void)report; }
    virtual void admissionStarted(int pages) { (void)pages; }
    virtual void pageAdmitted(const QString& url, bool ready) { (void)url, (void)ready; }
    virtual void finished(const RunSummary& summary) { (void)summary; }
};

// The source as the pass uses it: fields the sources file leaves for the user to set get neutral values
// (no category: the stories appear in Top, Latest and search only; no region; the core news role).
NewsSource effectiveSource(NewsSource source);

// Pass named values (GCC 12 destroys a temporary inside co_await twice).
QCoro::Task<RunSummary> runPass(std::vector<NewsSource> sources, RunOptions options, RunObserver& observer);

} // namespace halcyra::indexer
