#pragma once

// What halcyra-indexer remembers between runs, in one SQLite file: for each source where to fetch it and
// how the last attempts went; every story it has read, with the time it first saw it; and which story pages
// were admitted to the reader. The file is written in WAL mode and every change is one transaction, so a
// run that is killed loses only what it had not yet committed.
//
// Failures: every member throws std::runtime_error with the file's path or the failed statement in its
// message (the file cannot be created or opened, was written by a newer indexer, or SQLite fails).

#include "indexer/normalise/normalise_item.h"
#include "news_data/news_article.h"

#include <QDateTime>
#include <QHash>
#include <QSize>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace SQLite {
class Database;
}

namespace halcyra::indexer {

// Every member has a default, so that designated initializers may name only some of them.
struct SourceState {
    QString sourceId{};
    QString url{}; // the address to fetch: the configured one, or where it moved permanently
    QString etag{}, lastModified{};
    int failures = 0; // consecutive
    std::optional<QDateTime> nextAttemptAt{};
    QString lastError{};
    std::optional<QDateTime> lastSuccessAt{};

    bool operator==(const SourceState&) const = default;
};

// A story page the reader has yet to judge.
struct AdmissionCandidate {
    QString url;
    QString language;
    QString title;

    bool operator==(const AdmissionCandidate&) const = default;
};

class IndexerState {
  public:
    // Creates the file and its folder when missing.
    explicit IndexerState(const QString& path);
    ~IndexerState();
    IndexerState(const IndexerState&) = delete;
    IndexerState& operator=(const IndexerState&) = delete;

    // The stored state of a source; a source never seen, or whose configured url changed since it was
    // stored, starts fresh at configuredUrl.
    SourceState source(const QString& sourceId, const QString& configuredUrl);
    // A 200 from `url` (configuredUrl, or where it moved permanently): resets failures.
    void recordFetched(const QString& sourceId, const QString& configuredUrl, const QString& url,
                       const QString& etag, const QString& lastModified, const QDateTime& now);
    // A 304: resets failures. Nothing for a source never fetched.
    void recordNotModified(const QString& sourceId, const QDateTime& now);
    // Failures + 1 (1 for a source that starts fresh).
    void recordFailure(const QString& sourceId, const QString& configuredUrl, const QString& error,
                       const QDateTime& nextAttemptAt);

    // Stores one feed's items in one transaction. An item already stored (same article_id, or same
    // canonical_url) is the same story: the source's own copy is updated, keeping its first-seen time, and
    // its published_at when the new copy is not datedByFeed; a story another source brought first stays
    // that source's. Returns the number of new stories.
    int storeItems(const QString& sourceId, const std::vector<NormalisedItem>& items, const QDateTime& now);

    // Every stored story published at or after notBefore, newest first, reader_ready true only when the
    // page of its original_url was admitted, and the picture's size from its file when the feed gave none.
    std::vector<NewsArticle> stories(const QDateTime& notBefore) const;
    // Pages of stories published at or after notBefore that have no admission result yet, or a refusal
    // older than recheckRefusedBefore; newest stories first; at most `limit`.
    std::vector<AdmissionCandidate> pagesToAdmit(const QDateTime& notBefore,
                                                 const QDateTime& recheckRefusedBefore, int limit) const;
    void recordAdmission(const QString& url, bool ready, const QDateTime& now);

    // Pictures of admitted stories published at or after notBefore whose size neither the feed gave nor
    // a reading of the file has been tried for; newest stories first; at most `limit`.
    std::vector<QString> picturesToMeasure(const QDateTime& notBefore, int limit) const;
    // The size read from the picture's file, or nothing when it could not be read (it is not tried again).
    void recordPictureSize(const QString& url, std::optional<QSize> size, const QDateTime& now);

    // The event of each story as the last run grouped them: article id -> event id.
    QHash<QString, QString> eventIds() const;
    // Replaces the kept events of the stories with these, in one transaction.
    void keepEventIds(const QHash<QString, QString>& eventOfStory);

    // Removes the stories published before `before` that no feed has carried since, and the admission
    // results no remaining story needs. Returns the number of stories removed.
    int forgetBefore(const QDateTime& before);

  private:
    void saveSource(const QString& configuredUrl, const SourceState& state);

    QString path_;
    std::unique_ptr<SQLite::Database> db_;
};

} // namespace halcyra::indexer
