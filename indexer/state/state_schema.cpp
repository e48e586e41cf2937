#include "indexer/state/state_schema.h"

#include <SQLiteCpp/Transaction.h>

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

namespace halcyra::indexer {
namespace {

using Step = std::vector<const char*>;

// Entry N brings a file of version N to version N + 1. Times are milliseconds since the Unix epoch.
const std::array<Step, stateSchemaVersion> steps = {{
    // 1: sources, stories, the admission results of their pages and the sizes of their pictures.
    {"CREATE TABLE sources (source_id TEXT PRIMARY KEY, configured_url TEXT NOT NULL, url TEXT NOT NULL, "
     "etag TEXT NOT NULL, last_modified TEXT NOT NULL, failures INTEGER NOT NULL, next_attempt_at INTEGER, "
     "last_error TEXT NOT NULL, last_success_at INTEGER)",
     "CREATE TABLE stories (article_id TEXT PRIMARY KEY, source_id TEXT NOT NULL, guid TEXT NOT NULL, "
     "canonical_url TEXT NOT NULL, original_url TEXT NOT NULL, title TEXT NOT NULL, language TEXT NOT NULL, "
     "published_at INTEGER NOT NULL, first_seen_at INTEGER NOT NULL, last_seen_at INTEGER NOT NULL, "
     "article_json TEXT NOT NULL)",
     "CREATE INDEX stories_canonical_url ON stories(canonical_url)",
     "CREATE INDEX stories_published_at ON stories(published_at)",
     "CREATE INDEX stories_original_url ON stories(original_url)",
     "CREATE TABLE admissions (url TEXT PRIMARY KEY, ready INTEGER NOT NULL, checked_at INTEGER NOT NULL)",
     // The sizes of story pictures, read from their files' headers; width and height null when the
     // file could not be read.
     "CREATE TABLE images (url TEXT PRIMARY KEY, width INTEGER, height INTEGER, checked_at INTEGER NOT "
     "NULL)"},
    // 2: the event each story was grouped into by the last run, so that an event keeps its id.
    {"CREATE TABLE event_ids (article_id TEXT PRIMARY KEY, event_id TEXT NOT NULL)"},
}};

int userVersion(SQLite::Database& db) {
    return db.execAndGet("PRAGMA user_version").getInt();
}

} // namespace

void prepareStateSchema(SQLite::Database& db, const QString& path) {
    for (;;) {
        SQLite::Transaction transaction(db, SQLite::TransactionBehavior::EXCLUSIVE);
        const int version = userVersion(db);
        if (version == stateSchemaVersion)
            return;
        if (version > stateSchemaVersion || version < 0)
            throw std::runtime_error("The indexer state " + path.toStdString() + " has schema version " +
                                     std::to_string(version) + ", newer than this indexer knows (" +
                                     std::to_string(stateSchemaVersion) +
                                     "); run a newer halcyra-indexer or move the file away");
        for (const char* statement : steps[static_cast<std::size_t>(version)])
            db.exec(statement);
        db.exec("PRAGMA user_version=" + std::to_string(version + 1));
        transaction.commit();
    }
}

} // namespace halcyra::indexer
