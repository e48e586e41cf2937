/*
 * Keeps in one SQLite file what the indexer must remember between runs: how fetching each source
 * went, the stories, the verdicts on their pages, the sizes of their pictures and their events.
 * storeItems fills the stories; pagesToAdmit and picturesToMeasure draw work lists from them,
 * recordAdmission and recordPictureSize store the answers, and stories() joins it all again. A
 * picture is listed only once its page was admitted as ready, so admission comes first. Times are
 * stored as milliseconds since the epoch. Methods that write in several steps do so in one
 * immediate transaction, which rolls back if anything throws before the commit.
 */
#include "indexer/state/indexer_state.h"

#include "indexer/state/state_schema.h"

#include <QDir>
#include <QFileInfo>
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

#include <cstdint>
#include <stdexcept>
#include <string>

namespace halcyra::indexer {
namespace {

// How long a statement waits for another process (a second indexer run, a look with the sqlite3 tool) that
// holds the file's lock before it fails.
constexpr int busyTimeoutMs = 10000;

std::string sqlText(const QString& text) {
    return text.toStdString();
}

// Takes the length from SQLite instead of looking for a closing zero byte. A NULL column has no
// bytes and gives an empty text.
QString columnText(const SQLite::Column& column) {
    return QString::fromUtf8(static_cast<const char*>(column.getBlob()), column.getBytes());
}

// SQLite's integers are 64-bit; qint64 is a different type from int64_t on some platforms.
std::int64_t millis(const QDateTime& time) {
    return time.toMSecsSinceEpoch();
}

// The stored count carries no time zone, so every time read back is in UTC, whatever zone it was
// saved from.
QDateTime timeOf(const SQLite::Column& column) {
    return QDateTime::fromMSecsSinceEpoch(column.getInt64(), Qt::UTC);
}

std::optional<QDateTime> optionalTime(const SQLite::Column& column) {
    // The test is needed because SQLite reads a NULL as the integer 0, which would turn "no time"
    // into the start of 1970.
    return column.isNull() ? std::nullopt : std::optional<QDateTime>(timeOf(column));
}

// bind() with only an index binds NULL, which optionalTime reads back as no time.
void bindOptionalTime(SQLite::Statement& statement, int index, const std::optional<QDateTime>& time) {
    if (time)
        statement.bind(index, millis(*time));
    else
        statement.bind(index);
}

// Runs `body`, turning SQLite's failures into errors that name the file.
template <typename Body>
auto guarded(const QString& path, const char* what, Body&& body) -> decltype(body()) {
    // Only SQLite's own exceptions are reworded. When one guarded method calls another, as
    // recordFailure calls source(), the inner error is already a plain runtime_error and passes
    // through with the inner action in its message.
    try {
        return body();
    } catch (const SQLite::Exception& e) {
        throw std::runtime_error("The indexer state " + sqlText(path) + ": cannot " + what + ": " + e.what());
    }
}

} // namespace

IndexerState::IndexerState(const QString& path) : path_(path) {
    const QString folder = QFileInfo(path).absolutePath();
    // mkpath also succeeds when the folder already exists. SQLite creates a missing file but not a
    // missing folder, so this has to come before the opening.
    if (!QDir().mkpath(folder))
        throw std::runtime_error("Cannot create the folder " + sqlText(folder) + " for the indexer state");
    guarded(path_, "open it", [&] {
        db_ =
            std::make_unique<SQLite::Database>(sqlText(path_), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        // Set before the first statement, so that the switch to WAL and the schema work below also
        // wait for a lock held by another process.
        db_->setBusyTimeout(busyTimeoutMs);
        // Readers (a publishing step, the sqlite3 tool) never block the writer, and a commit is one append.
        db_->exec("PRAGMA journal_mode=WAL");
        // Runs before the constructor returns, as the other methods take the tables for granted.
        prepareStateSchema(*db_, path_);
    });
}

// Defined here, where SQLite::Database is a complete type, which unique_ptr needs in order to
// delete it.
IndexerState::~IndexerState() = default;

SourceState IndexerState::source(const QString& sourceId, const QString& configuredUrl) {
    return guarded(path_, "read a source", [&] {
        SQLite::Statement query(*db_,
                                "SELECT configured_url, url, etag, last_modified, failures, next_attempt_at, "
                                "last_error, last_success_at FROM sources WHERE source_id=?");
        query.bind(1, sqlText(sourceId));
        // A row saved for another configured address counts as no row: the source starts afresh at
        // the new address, with no etag, no failures and no waiting time from the old one. The
        // step must come first, since there are no columns to read without a row.
        if (!query.executeStep() || columnText(query.getColumn(0)) != configuredUrl)
            return SourceState{.sourceId = sourceId, .url = configuredUrl};
        // The url may differ from configuredUrl, since recordFetched stores the two separately.
        return SourceState{.sourceId = sourceId,
                           .url = columnText(query.getColumn(1)),
                           .etag = columnText(query.getColumn(2)),
                           .lastModified = columnText(query.getColumn(3)),
                           .failures = query.getColumn(4).getInt(),
                           .nextAttemptAt = optionalTime(query.getColumn(5)),
                           .lastError = columnText(query.getColumn(6)),
                           .lastSuccessAt = optionalTime(query.getColumn(7))};
    });
}

// Writes the whole row, so anything left unset in `state` wipes what was stored. It has no guard
// of its own; its callers here run it inside theirs.
void IndexerState::saveSource(const QString& configuredUrl, const SourceState& state) {
    SQLite::Statement save(*db_, "INSERT OR REPLACE INTO sources(source_id, configured_url, url, etag, "
                                 "last_modified, failures, next_attempt_at, last_error, last_success_at) "
                                 "VALUES(?,?,?,?,?,?,?,?,?)");
    save.bind(1, sqlText(state.sourceId));
    save.bind(2, sqlText(configuredUrl));
    save.bind(3, sqlText(state.url));
    save.bind(4, sqlText(state.etag));
    save.bind(5, sqlText(state.lastModified));
    save.bind(6, state.failures);
    bindOptionalTime(save, 7, state.nextAttemptAt);
    save.bind(8, sqlText(state.lastError));
    bindOptionalTime(save, 9, state.lastSuccessAt);
    save.exec();
}

void IndexerState::recordFetched(const QString& sourceId, const QString& configuredUrl, const QString& url,
                                 const QString& etag, const QString& lastModified, const QDateTime& now) {
    guarded(path_, "record a fetch", [&] {
        // The failure count, the next attempt and the last error are left out on purpose: they go
        // back to their defaults, so one successful fetch ends the waiting that earlier failures
        // caused.
        saveSource(configuredUrl, SourceState{.sourceId = sourceId,
                                              .url = url,
                                              .etag = etag,
                                              .lastModified = lastModified,
                                              .lastSuccessAt = now.toUTC()});
    });
}

void IndexerState::recordNotModified(const QString& sourceId, const QDateTime& now) {
    guarded(path_, "record an unchanged feed", [&] {
        // Unlike recordFetched, this leaves the url, etag and last_modified as they are, because
        // the copy they describe is still current. A source with no row yet is not added; the
        // update then changes nothing and raises no error.
        SQLite::Statement update(*db_, "UPDATE sources SET failures=0, next_attempt_at=NULL, last_error='', "
                                       "last_success_at=? WHERE source_id=?");
        update.bind(1, millis(now));
        update.bind(2, sqlText(sourceId));
        update.exec();
    });
}

void IndexerState::recordFailure(const QString& sourceId, const QString& configuredUrl, const QString& error,
                                 const QDateTime& nextAttemptAt) {
    guarded(path_, "record a failure", [&] {
        // The count is read, raised and written back. Taking the write lock at the start keeps
        // another process from changing the row in between, which would lose one of the two
        // failures.
        SQLite::Transaction transaction(*db_, SQLite::TransactionBehavior::IMMEDIATE);
        // The etag and the last success come along from the stored row, so a failure does not
        // erase them. With 2 failures stored, this one makes 3; after a change of the configured
        // address it makes 1.
        SourceState state = source(sourceId, configuredUrl);
        ++state.failures;
        state.lastError = error;
        state.nextAttemptAt = nextAttemptAt.toUTC();
        saveSource(configuredUrl, state);
        transaction.commit();
    });
}

int IndexerState::storeItems(const QString& sourceId, const std::vector<NormalisedItem>& items,
                             const QDateTime& now) {
    return guarded(path_, "store stories", [&] {
        // One transaction for the whole batch: an error at any item leaves none of them stored,
        // and no other process can write between the look-up of a story and its saving.
        SQLite::Transaction transaction(*db_, SQLite::TransactionBehavior::IMMEDIATE);
        // The story's own id first, so that a story found under its id is not mistaken for another of the
        // same address.
        SQLite::Statement find(*db_, "SELECT article_id, source_id, published_at, first_seen_at FROM stories "
                                     "WHERE article_id=?1 OR canonical_url=?2 ORDER BY article_id=?1 DESC, "
                                     "first_seen_at LIMIT 1");
        SQLite::Statement save(*db_,
                               "INSERT OR REPLACE INTO stories(article_id, source_id, guid, canonical_url, "
                               "original_url, title, language, published_at, first_seen_at, last_seen_at, "
                               "article_json) VALUES(?,?,?,?,?,?,?,?,?,?,?)");
        SQLite::Statement seen(*db_, "UPDATE stories SET last_seen_at=? WHERE article_id=?");
        int added = 0;
        for (const NormalisedItem& item : items) {
            NewsArticle::Fields fields = item.article.fields();
            // Holds for a new story; a stored one brings its own first_seen_at below.
            std::int64_t firstSeen = millis(now);
            find.bind(1, sqlText(fields.article_id));
            find.bind(2, sqlText(fields.canonical_url));
            const bool stored = find.executeStep();
            if (stored) {
                // Copied out now, because the columns can no longer be read once `find` is reset.
                const QString storedId = columnText(find.getColumn(0));
                const QString storedSource = columnText(find.getColumn(1));
                const QDateTime storedPublished = timeOf(find.getColumn(2));
                firstSeen = find.getColumn(3).getInt64();
                if (storedSource != sourceId) {
                    // Another source brought this story first; it stays theirs, still carried by a feed.
                    find.reset();
                    // Refreshing last_seen_at is what keeps forgetBefore from deleting the story
                    // while this source still lists it. Nothing else of the row changes, and the
                    // story is not counted as added.
                    seen.bind(1, millis(now));
                    seen.bind(2, sqlText(storedId));
                    seen.exec();
                    seen.reset();
                    continue;
                }
                // The stored id wins over the new one. If a story is stored as A and the same
                // source now gives its address the id B, it is saved as A again and replaces its
                // row instead of becoming a second story.
                fields.article_id = storedId;
                // Without a date from the feed, the date of the first storing is kept, so that
                // fetching the item again does not move the story in time.
                if (!item.datedByFeed)
                    fields.published_at = storedPublished;
            } else {
                // An item that appears twice in one batch is counted once, as the second look-up
                // already finds the row the first one wrote.
                ++added;
            }
            // A statement that has been stepped must be reset before it can be bound again for the
            // next item.
            find.reset();
            fields.source_id = sourceId;
            fields.published_at = fields.published_at.toUTC();
            // Built again from the changed fields, so that the JSON saved below carries the same
            // id, source and date as the columns beside it.
            const NewsArticle article(fields);
            save.bind(1, sqlText(fields.article_id));
            save.bind(2, sqlText(sourceId));
            save.bind(3, sqlText(item.guid));
            save.bind(4, sqlText(fields.canonical_url));
            save.bind(5, sqlText(fields.original_url));
            save.bind(6, sqlText(fields.title));
            save.bind(7, sqlText(fields.language));
            save.bind(8, millis(fields.published_at));
            // REPLACE deletes the old row, so the first sighting has to be written back by hand or
            // it would be lost on each fetch.
            save.bind(9, firstSeen);
            save.bind(10, millis(now));
            save.bind(11, article.toJsonText().toStdString());
            save.exec();
            save.reset();
        }
        transaction.commit();
        return added;
    });
}

std::vector<NewsArticle> IndexerState::stories(const QDateTime& notBefore) const {
    return guarded(path_, "read stories", [&] {
        // The left joins keep stories whose page or picture has not been looked at yet: these come
        // out as not ready and without a measured size. The id as second sort key gives stories of
        // the same time a fixed order.
        SQLite::Statement query(
            *db_, "SELECT s.article_json, s.published_at, IFNULL(a.ready, 0), i.width, i.height "
                  "FROM stories s LEFT JOIN admissions a ON a.url = s.original_url "
                  "LEFT JOIN images i ON i.url = json_extract(s.article_json, '$.image_url') "
                  "WHERE s.published_at >= ? ORDER BY s.published_at DESC, s.article_id");
        query.bind(1, millis(notBefore));
        std::vector<NewsArticle> found;
        while (query.executeStep()) {
            const SQLite::Column json = query.getColumn(0);
            // The view points into SQLite's own memory, which the next step invalidates, so the
            // JSON is parsed in the same turn of the loop.
            NewsArticle::Fields fields =
                NewsArticle::fromJson(
                    QByteArrayView(static_cast<const char*>(json.getBlob()), json.getBytes()))
                    .fields();
            // The column replaces the date in the JSON, so the value returned is the one the query
            // filtered and sorted by.
            fields.published_at = timeOf(query.getColumn(1));
            fields.reader_ready = query.getColumn(2).getInt() != 0;
            // A width given in the article takes precedence over the measured one. The NULL test
            // covers both a picture not yet measured and one recorded without a size.
            if (fields.image_url && !fields.image_width && !query.getColumn(3).isNull()) {
                fields.image_width = query.getColumn(3).getInt64();
                fields.image_height = query.getColumn(4).getInt64();
            }
            found.emplace_back(std::move(fields));
        }
        return found;
    });
}

std::vector<AdmissionCandidate> IndexerState::pagesToAdmit(const QDateTime& notBefore,
                                                           const QDateTime& recheckRefusedBefore,
                                                           int limit) const {
    return guarded(path_, "read the pages to admit", [&] {
        // A page two stories link to is judged once, with the newest of them.
        SQLite::Statement query(*db_,
                                "SELECT s.original_url, s.language, s.title, MAX(s.published_at) AS newest "
                                "FROM stories s LEFT JOIN admissions a ON a.url = s.original_url "
                                "WHERE s.published_at >= ? AND (a.url IS NULL OR (a.ready = 0 AND "
                                "a.checked_at < ?)) GROUP BY s.original_url ORDER BY newest DESC, "
                                "s.original_url LIMIT ?");
        query.bind(1, millis(notBefore));
        query.bind(2, millis(recheckRefusedBefore));
        // SQLite takes a negative limit as no limit at all.
        query.bind(3, limit);
        std::vector<AdmissionCandidate> found;
        while (query.executeStep())
            found.push_back({columnText(query.getColumn(0)), columnText(query.getColumn(1)),
                             columnText(query.getColumn(2))});
        return found;
    });
}

void IndexerState::recordAdmission(const QString& url, bool ready, const QDateTime& now) {
    guarded(path_, "record an admission", [&] {
        // The new verdict replaces the old one along with its time, so a page refused again waits
        // anew before pagesToAdmit lists it.
        SQLite::Statement save(*db_,
                               "INSERT OR REPLACE INTO admissions(url, ready, checked_at) VALUES(?,?,?)");
        save.bind(1, sqlText(url));
        save.bind(2, ready ? 1 : 0);
        save.bind(3, millis(now));
        save.exec();
    });
}

std::vector<QString> IndexerState::picturesToMeasure(const QDateTime& notBefore, int limit) const {
    return guarded(path_, "read the pictures to measure", [&] {
        // Lists pictures of ready pages whose article gives no width and which have no row in
        // images. A row without a size counts too, so a picture that could not be measured is not
        // offered again. Stories that share a picture yield it once, placed by the newest of them.
        SQLite::Statement query(*db_, "SELECT json_extract(s.article_json, '$.image_url') AS picture, "
                                      "MAX(s.published_at) AS newest FROM stories s "
                                      "JOIN admissions a ON a.url = s.original_url AND a.ready = 1 "
                                      "WHERE s.published_at >= ? AND picture IS NOT NULL "
                                      "AND json_extract(s.article_json, '$.image_width') IS NULL "
                                      "AND picture NOT IN (SELECT url FROM images) "
                                      "GROUP BY picture ORDER BY newest DESC, picture LIMIT ?");
        query.bind(1, millis(notBefore));
        query.bind(2, limit);
        std::vector<QString> found;
        while (query.executeStep())
            found.push_back(columnText(query.getColumn(0)));
        return found;
    });
}

void IndexerState::recordPictureSize(const QString& url, std::optional<QSize> size, const QDateTime& now) {
    guarded(path_, "record a picture's size", [&] {
        SQLite::Statement save(
            *db_, "INSERT OR REPLACE INTO images(url, width, height, checked_at) VALUES(?,?,?,?)");
        save.bind(1, sqlText(url));
        // Both sides must be positive, or neither is stored: a size of 640 by 0 is recorded like
        // no size at all. The row is still written, since its presence is what tells
        // picturesToMeasure that the picture was tried.
        if (size && size->width() > 0 && size->height() > 0) {
            save.bind(2, size->width());
            save.bind(3, size->height());
        } else {
            save.bind(2);
            save.bind(3);
        }
        save.bind(4, millis(now));
        save.exec();
    });
}

QHash<QString, QString> IndexerState::eventIds() const {
    return guarded(path_, "read the events of the stories", [&] {
        // Gives what the last keepEventIds left, and an empty map if nothing was kept yet.
        SQLite::Statement query(*db_, "SELECT article_id, event_id FROM event_ids");
        QHash<QString, QString> found;
        while (query.executeStep())
            found.insert(columnText(query.getColumn(0)), columnText(query.getColumn(1)));
        return found;
    });
}

void IndexerState::keepEventIds(const QHash<QString, QString>& eventOfStory) {
    guarded(path_, "keep the events of the stories", [&] {
        // Emptying and refilling happen in one transaction, so another connection sees either the
        // old set or the new one, not the empty table in between.
        SQLite::Transaction transaction(*db_, SQLite::TransactionBehavior::IMMEDIATE);
        // The map replaces the whole table: a story missing from it loses its event, and an empty
        // map clears everything.
        db_->exec("DELETE FROM event_ids");
        SQLite::Statement save(*db_, "INSERT INTO event_ids(article_id, event_id) VALUES(?,?)");
        for (auto it = eventOfStory.constBegin(); it != eventOfStory.constEnd(); ++it) {
            save.bind(1, sqlText(it.key()));
            save.bind(2, sqlText(it.value()));
            save.exec();
            save.reset();
        }
        transaction.commit();
    });
}

int IndexerState::forgetBefore(const QDateTime& before) {
    return guarded(path_, "forget old stories", [&] {
        SQLite::Transaction transaction(*db_, SQLite::TransactionBehavior::IMMEDIATE);
        // Both times must lie before the limit. A story from last year that a feed still listed
        // yesterday stays; if it were deleted, the next storeItems would take it for a new one.
        SQLite::Statement forget(*db_, "DELETE FROM stories WHERE published_at < ?1 AND last_seen_at < ?1");
        forget.bind(1, millis(before));
        const int removed = forget.exec();
        // Comes after the stories are gone, since a page or picture is dropped only when no
        // remaining story refers to it.
        db_->exec("DELETE FROM admissions WHERE url NOT IN (SELECT original_url FROM stories)");
        // The inner IS NOT NULL matters: in SQL, NOT IN is not true for any value once the list
        // holds a NULL, so one story without a picture would keep every row from being deleted.
        db_->exec("DELETE FROM images WHERE url NOT IN (SELECT json_extract(article_json, '$.image_url') "
                  "FROM stories WHERE json_extract(article_json, '$.image_url') IS NOT NULL)");
        transaction.commit();
        // Counts the stories alone, not the verdicts and sizes removed with them.
        return removed;
    });
}

} // namespace halcyra::indexer
