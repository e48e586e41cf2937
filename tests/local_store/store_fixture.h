/*
 * Gives a test its own temporary folder with one database file and two ways into it: the
 * LocalNewsStore under test and raw SQLite connections. A test may first lay down an older schema
 * with writeDatabaseAtVersion(), then call openStore(), then inspect the result through
 * rawDatabase(). Both ways use the same path, so what is written raw before the open is what the
 * store finds.
 */
#pragma once

#include "local_store/local_news_store.h"

#include <QTemporaryDir>
#include <SQLiteCpp/Database.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace halcyra::testing {

// A store over a fresh database file in its own temporary folder.
class StoreFixture : public ::testing::Test {
  protected:
    // Declared before store and therefore destroyed after it: the store is gone before its folder
    // is removed.
    QTemporaryDir dir;
    std::unique_ptr<LocalNewsStore> store;

    // A fatal failure in SetUp() makes gtest skip the test body, so no test runs without a folder.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    LocalNewsStore& openStore() {
        // The store is kept before it is opened. When open() throws, the fixture therefore still
        // holds an unopened store. A second call destroys the previous store, and references
        // returned earlier then dangle.
        store = std::make_unique<LocalNewsStore>(dir.path());
        store->open();
        return *store;
    }

    // A second connection to the same file, for looking at it from outside the store.
    std::unique_ptr<SQLite::Database> rawDatabase() {
        // OPEN_CREATE makes the file when it is missing, which writeDatabaseAtVersion() relies on.
        // The caller owns the connection; used as a temporary, it closes at the end of the
        // statement. No busy timeout is given, so a statement that meets a lock fails at once
        // instead of waiting.
        return std::make_unique<SQLite::Database>(dir.filePath("halcyra_news.sqlite").toStdString(),
                                                  SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    }

    // Writes a database as an older program left it at `version` (1..9).
    void writeDatabaseAtVersion(int version) {
        // The CREATE statements have no IF NOT EXISTS, so this works once per file and only before
        // a store has made its tables there.
        auto db = rawDatabase();
        db->exec(
            "CREATE TABLE news_index (cache_key TEXT PRIMARY KEY, body TEXT NOT NULL, saved_at INTEGER NOT "
            "NULL)");
        // Version 2 differs from version 1 only by the read_later column, so the table is created
        // in the right form here and the list below starts with version 3.
        db->exec(version < 2
                     ? "CREATE TABLE story_state (article_id TEXT PRIMARY KEY, article_json TEXT NOT "
                       "NULL, saved INTEGER NOT NULL DEFAULT 0, read INTEGER NOT NULL DEFAULT 0, "
                       "progress REAL NOT NULL DEFAULT 0)"
                     : "CREATE TABLE story_state (article_id TEXT PRIMARY KEY, article_json TEXT NOT "
                       "NULL, saved INTEGER NOT NULL DEFAULT 0, read_later INTEGER NOT NULL DEFAULT 0, "
                       "read INTEGER NOT NULL DEFAULT 0, progress REAL NOT NULL DEFAULT 0)");
        db->exec(
            "CREATE TABLE translation_cache (article_id TEXT NOT NULL, target_language TEXT NOT NULL, text "
            "TEXT NOT NULL, PRIMARY KEY(article_id,target_language))");
        db->exec("CREATE TABLE local_settings (setting_key TEXT PRIMARY KEY, setting_value TEXT NOT NULL)");
        // One entry per version from 3 to 9, in order: later[0] holds what version 3 added,
        // later[6] what version 9 added. The upgrade tests depend on this split. For example,
        // story_state_region has to sit in the entry for 6 and news_analytics_local_region in the
        // one for 7.
        const std::vector<std::vector<std::string>> later = {
            {"CREATE TABLE recommendation_events (id INTEGER PRIMARY KEY AUTOINCREMENT, article_id TEXT NOT "
             "NULL, "
             "category TEXT NOT NULL, source_id TEXT NOT NULL, tags_json TEXT NOT NULL, kind TEXT NOT NULL, "
             "value "
             "REAL NOT NULL, occurred_at INTEGER NOT NULL)",
             "CREATE INDEX recommendation_events_time_idx ON recommendation_events(occurred_at)",
             "CREATE TABLE recommendation_dislikes (article_id TEXT PRIMARY KEY)",
             "CREATE TABLE recommendation_blocked_sources (source_id TEXT PRIMARY KEY)"},
            {"CREATE TABLE news_analytics_local (day TEXT PRIMARY KEY, launch_count INTEGER NOT NULL DEFAULT "
             "0, "
             "article_open_count INTEGER NOT NULL DEFAULT 0, event_timeline_open_count INTEGER NOT NULL "
             "DEFAULT "
             "0, search_use_count INTEGER NOT NULL DEFAULT 0, translate_use_count INTEGER NOT NULL DEFAULT "
             "0, "
             "uploaded INTEGER NOT NULL DEFAULT 0)"},
            {"CREATE TABLE news_followed_events (event_id TEXT PRIMARY KEY, title TEXT NOT NULL, language "
             "TEXT NOT "
             "NULL, followed_at INTEGER NOT NULL)"},
            {"CREATE TABLE story_state_region (pool TEXT NOT NULL CHECK(pool IN ('cn','global')), article_id "
             "TEXT "
             "NOT NULL, article_json TEXT NOT NULL, saved INTEGER NOT NULL DEFAULT 0, read_later INTEGER NOT "
             "NULL "
             "DEFAULT 0, read INTEGER NOT NULL DEFAULT 0, progress REAL NOT NULL DEFAULT 0, PRIMARY "
             "KEY(pool,article_id))",
             "CREATE INDEX story_state_region_saved_idx ON story_state_region(pool,saved)",
             "CREATE TABLE news_followed_events_region (pool TEXT NOT NULL CHECK(pool IN ('cn','global')), "
             "event_id TEXT NOT NULL, title TEXT NOT NULL, language TEXT NOT NULL, followed_at INTEGER NOT "
             "NULL, "
             "PRIMARY KEY(pool,event_id))"},
            {"CREATE TABLE news_analytics_local_region (day TEXT NOT NULL, region_group TEXT NOT NULL "
             "CHECK(region_group IN ('mainland_cn','global')), launch_count INTEGER NOT NULL DEFAULT 0, "
             "article_open_count INTEGER NOT NULL DEFAULT 0, event_timeline_open_count INTEGER NOT NULL "
             "DEFAULT "
             "0, search_use_count INTEGER NOT NULL DEFAULT 0, translate_use_count INTEGER NOT NULL DEFAULT "
             "0, "
             "uploaded INTEGER NOT NULL DEFAULT 0, PRIMARY KEY(day,region_group))"},
            {"CREATE TABLE translation_cache_region (pool TEXT NOT NULL CHECK(pool IN ('cn','global')), "
             "article_id TEXT NOT NULL, target_language TEXT NOT NULL, text TEXT NOT NULL, PRIMARY "
             "KEY(pool,article_id,target_language))"},
            {"CREATE TABLE reader_cache_region (pool TEXT NOT NULL CHECK(pool IN ('cn','global')), "
             "article_id "
             "TEXT NOT NULL, canonical_url TEXT NOT NULL, body TEXT NOT NULL, bytes INTEGER NOT NULL, "
             "accessed_at "
             "INTEGER NOT NULL, PRIMARY KEY(pool,article_id))",
             "CREATE INDEX reader_cache_lru ON reader_cache_region(pool,accessed_at)"},
        };
        // Version 5 runs later[0] to later[2]; versions 1 and 2 run none. A version above 9 would
        // index past the end of the list.
        for (int v = 3; v <= version; ++v)
            for (const std::string& statement : later[v - 3])
                db->exec(statement);
        db->exec("PRAGMA user_version=" + std::to_string(version));
    }
};

} // namespace halcyra::testing
