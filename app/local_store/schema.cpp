/*
 * Builds the database tables, either all at once for a new file or step by step for an older one.
 * Both paths run the same version groups, so a table added to a group reaches new and old
 * databases alike. Neither path opens a transaction or records the version reached. The groups
 * hold nothing but CREATE statements: an upgrade adds the pool-scoped tables empty and leaves the
 * rows of the older tables where they are.
 */
#include "local_store/schema.h"

#include <array>
#include <initializer_list>
#include <vector>

namespace halcyra::schema {
namespace {

using Group = std::vector<const char*>;

// The base tables of a new database.
const Group baseTables = {
    "CREATE TABLE news_index (cache_key TEXT PRIMARY KEY, body TEXT NOT NULL, saved_at INTEGER NOT NULL)",
    "CREATE TABLE story_state (article_id TEXT PRIMARY KEY, article_json TEXT NOT NULL, saved INTEGER NOT "
    "NULL "
    "DEFAULT 0, read_later INTEGER NOT NULL DEFAULT 0, read INTEGER NOT NULL DEFAULT 0, progress REAL NOT "
    "NULL "
    "DEFAULT 0)",
    "CREATE TABLE translation_cache (article_id TEXT NOT NULL, target_language TEXT NOT NULL, text TEXT NOT "
    "NULL, "
    "PRIMARY KEY(article_id,target_language))",
    "CREATE TABLE local_settings (setting_key TEXT PRIMARY KEY, setting_value TEXT NOT NULL)",
};

// Each entry is the group that the step to version (index + 3) adds; the step to version 2 is an ALTER.
const std::array<Group, 8> versionGroups = {{
    // 3: recommendation tables
    {"CREATE TABLE recommendation_events (id INTEGER PRIMARY KEY AUTOINCREMENT, article_id TEXT NOT NULL, "
     "category TEXT NOT NULL, source_id TEXT NOT NULL, tags_json TEXT NOT NULL, kind TEXT NOT NULL, value "
     "REAL "
     "NOT NULL, occurred_at INTEGER NOT NULL)",
     "CREATE INDEX recommendation_events_time_idx ON recommendation_events(occurred_at)",
     "CREATE TABLE recommendation_dislikes (article_id TEXT PRIMARY KEY)",
     "CREATE TABLE recommendation_blocked_sources (source_id TEXT PRIMARY KEY)"},
    // 4: legacy usage counters
    {"CREATE TABLE news_analytics_local (day TEXT PRIMARY KEY, launch_count INTEGER NOT NULL DEFAULT 0, "
     "article_open_count INTEGER NOT NULL DEFAULT 0, event_timeline_open_count INTEGER NOT NULL DEFAULT 0, "
     "search_use_count INTEGER NOT NULL DEFAULT 0, translate_use_count INTEGER NOT NULL DEFAULT 0, uploaded "
     "INTEGER NOT NULL DEFAULT 0)"},
    // 5: legacy followed events
    {"CREATE TABLE news_followed_events (event_id TEXT PRIMARY KEY, title TEXT NOT NULL, language TEXT NOT "
     "NULL, "
     "followed_at INTEGER NOT NULL)"},
    // 6: pool-scoped story state and followed events
    {"CREATE TABLE story_state_region (pool TEXT NOT NULL CHECK(pool IN ('cn','global')), article_id TEXT "
     "NOT "
     "NULL, article_json TEXT NOT NULL, saved INTEGER NOT NULL DEFAULT 0, read_later INTEGER NOT NULL "
     "DEFAULT 0, "
     "read INTEGER NOT NULL DEFAULT 0, progress REAL NOT NULL DEFAULT 0, PRIMARY KEY(pool,article_id))",
     "CREATE INDEX story_state_region_saved_idx ON story_state_region(pool,saved)",
     "CREATE TABLE news_followed_events_region (pool TEXT NOT NULL CHECK(pool IN ('cn','global')), event_id "
     "TEXT NOT NULL, title TEXT NOT NULL, language TEXT NOT NULL, followed_at INTEGER NOT NULL, PRIMARY "
     "KEY(pool,event_id))"},
    // 7: usage counters by region group
    {"CREATE TABLE news_analytics_local_region (day TEXT NOT NULL, region_group TEXT NOT NULL "
     "CHECK(region_group "
     "IN ('mainland_cn','global')), launch_count INTEGER NOT NULL DEFAULT 0, article_open_count INTEGER NOT "
     "NULL "
     "DEFAULT 0, event_timeline_open_count INTEGER NOT NULL DEFAULT 0, search_use_count INTEGER NOT NULL "
     "DEFAULT "
     "0, translate_use_count INTEGER NOT NULL DEFAULT 0, uploaded INTEGER NOT NULL DEFAULT 0, PRIMARY "
     "KEY(day,region_group))"},
    // 8: pool-scoped translation cache
    {"CREATE TABLE translation_cache_region (pool TEXT NOT NULL CHECK(pool IN ('cn','global')), article_id "
     "TEXT "
     "NOT NULL, target_language TEXT NOT NULL, text TEXT NOT NULL, PRIMARY "
     "KEY(pool,article_id,target_language))"},
    // 9: pool-scoped reader cache
    {"CREATE TABLE reader_cache_region (pool TEXT NOT NULL CHECK(pool IN ('cn','global')), article_id TEXT "
     "NOT "
     "NULL, canonical_url TEXT NOT NULL, body TEXT NOT NULL, bytes INTEGER NOT NULL, accessed_at INTEGER NOT "
     "NULL, PRIMARY KEY(pool,article_id))",
     "CREATE INDEX reader_cache_lru ON reader_cache_region(pool,accessed_at)"},
    // 10: feature analytics queue
    {"CREATE TABLE app_analytics_v2_queue (event_id TEXT PRIMARY KEY, occurred_at INTEGER NOT NULL, payload "
     "TEXT "
     "NOT NULL, retry_count INTEGER NOT NULL DEFAULT 0, next_attempt_at INTEGER NOT NULL DEFAULT 0)",
     "CREATE INDEX app_analytics_v2_queue_time_idx ON app_analytics_v2_queue(occurred_at)"},
}};

// Runs the statements in order, as an index needs its table to exist first. None says IF NOT
// EXISTS, so running a group twice throws, and a failure leaves the earlier statements applied
// unless the caller has a transaction open.
void run(SQLite::Database& db, const Group& group) {
    for (const char* statement : group)
        db.exec(statement);
}

} // namespace

// The step to version 2 has no part here, because the base story_state table already has the
// read_later column.
void create(SQLite::Database& db) {
    run(db, baseTables);
    for (const Group& group : versionGroups)
        run(db, group);
}

void upgrade(SQLite::Database& db, int fromVersion) {
    // SQLite accepts a new NOT NULL column only with a non-null default, and existing rows then
    // read as 0. The column lands at the end of the table, while a new database has it before
    // read, so statements on story_state should name their columns and not rely on their position.
    if (fromVersion < 2)
        db.exec("ALTER TABLE story_state ADD COLUMN read_later INTEGER NOT NULL DEFAULT 0");
    // From version 7, targets 3 to 7 are skipped and targets 8, 9 and 10 run the groups at index
    // 5, 6 and 7; from version 10 nothing runs. Raising currentVersion needs a new group at the
    // end of versionGroups and a larger array size, or the index runs past the end. Existing
    // groups must keep their places, since the index is derived from the version.
    for (int target = 3; target <= currentVersion; ++target) {
        if (fromVersion < target)
            run(db, versionGroups[target - 3]);
    }
}

// Checks table names alone, not columns or indexes, and ignores extra tables, so a file from a
// newer version passes if it kept all of these. A table added to a version group has to be listed
// here too.
bool hasCurrentTables(SQLite::Database& db) {
    for (const char* table :
         {"news_index", "story_state", "translation_cache", "local_settings", "recommendation_events",
          "recommendation_dislikes", "recommendation_blocked_sources", "news_analytics_local",
          "news_followed_events", "story_state_region", "news_followed_events_region",
          "news_analytics_local_region", "translation_cache_region", "reader_cache_region",
          "app_analytics_v2_queue"}) {
        if (!db.tableExists(table))
            return false;
    }
    return true;
}

} // namespace halcyra::schema
