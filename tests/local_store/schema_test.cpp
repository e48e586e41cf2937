/*
 * Checks how LocalNewsStore creates, upgrades or refuses its SQLite file. A test prepares the file
 * through a raw connection or one of the fixture's older layouts, opens the store, and then reads
 * the version and the sorted table and index names through a second connection. A new file, a
 * version 1 file and a version 9 file all have to end at version 10 with the same tables. Other
 * tests cover a failing upgrade, files newer than version 10, unopened stores, folders and locks.
 */
#include "store_fixture.h"

#include <SQLiteCpp/Statement.h>

#include <QFile>

#include <chrono>
#include <future>
#include <thread>

namespace halcyra::testing {
namespace {

int userVersion(SQLite::Database& db) {
    return db.execAndGet("PRAGMA user_version").getInt();
}

// Names starting with sqlite_ are left out because SQLite makes them itself: sqlite_sequence comes
// with AUTOINCREMENT, the automatic indexes with primary keys. The result is sorted, so it can be
// compared with a whole expected list at once.
std::vector<std::string> names(SQLite::Database& db, const char* type) {
    SQLite::Statement query(db,
                            "SELECT name FROM sqlite_master WHERE type=? AND name NOT LIKE 'sqlite_%' ORDER "
                            "BY name");
    query.bind(1, type);
    std::vector<std::string> result;
    while (query.executeStep())
        result.push_back(query.getColumn(0).getString());
    return result;
}

// Has to stay in the order that ORDER BY name gives, since the vectors are compared element by
// element. A table added to the schema needs its entry at the sorted place.
const std::vector<std::string> currentTables = {"app_analytics_v2_queue",
                                                "local_settings",
                                                "news_analytics_local",
                                                "news_analytics_local_region",
                                                "news_followed_events",
                                                "news_followed_events_region",
                                                "news_index",
                                                "reader_cache_region",
                                                "recommendation_blocked_sources",
                                                "recommendation_dislikes",
                                                "recommendation_events",
                                                "story_state",
                                                "story_state_region",
                                                "translation_cache",
                                                "translation_cache_region"};
const std::vector<std::string> currentIndexes = {"app_analytics_v2_queue_time_idx", "reader_cache_lru",
                                                 "recommendation_events_time_idx",
                                                 "story_state_region_saved_idx"};

using Schema = StoreFixture;

TEST_F(Schema, NewDatabaseHasEveryTableAtCurrentVersion) {
    openStore();
    auto db = rawDatabase();
    EXPECT_EQ(userVersion(*db), 10);
    EXPECT_EQ(names(*db, "table"), currentTables);
    EXPECT_EQ(names(*db, "index"), currentIndexes);
    // names() hides this table, so it is asked for directly; SQLite makes it once a table uses
    // AUTOINCREMENT.
    EXPECT_TRUE(db->tableExists("sqlite_sequence"));
}

TEST_F(Schema, VersionOneKeepsItsRowsAndGainsEverything) {
    writeDatabaseAtVersion(1);
    // The temporary connection closes at the end of this statement, before the store opens the
    // file. Version 1 has no read_later column, so the row cannot give a value for it.
    rawDatabase()->exec("INSERT INTO story_state(article_id,article_json,saved,read,progress) "
                        "VALUES('a1','{}',1,1,0.5)");
    openStore();
    auto db = rawDatabase();
    EXPECT_EQ(userVersion(*db), 10);
    EXPECT_EQ(names(*db, "table"), currentTables);
    EXPECT_EQ(names(*db, "index"), currentIndexes);
    SQLite::Statement row(*db,
                          "SELECT saved,read_later,read,progress FROM story_state WHERE article_id='a1'");
    ASSERT_TRUE(row.executeStep());
    EXPECT_EQ(row.getColumn(0).getInt(), 1);
    // The column did not exist when the row was written; the upgrade has to add it with 0.
    EXPECT_EQ(row.getColumn(1).getInt(), 0);
    EXPECT_EQ(row.getColumn(2).getInt(), 1);
    EXPECT_DOUBLE_EQ(row.getColumn(3).getDouble(), 0.5);
    // Legacy rows are never copied into the pooled tables.
    EXPECT_EQ(db->execAndGet("SELECT count(*) FROM story_state_region").getInt(), 0);
}

TEST_F(Schema, VersionNineOnlyGainsTheQueue) {
    writeDatabaseAtVersion(9);
    // Values go by position: pool, article_id, canonical_url, body, bytes, accessed_at. The row
    // has to survive the step to version 10.
    rawDatabase()->exec("INSERT INTO reader_cache_region VALUES('global','a','u','{}',2,5)");
    openStore();
    auto db = rawDatabase();
    EXPECT_EQ(userVersion(*db), 10);
    EXPECT_EQ(names(*db, "table"), currentTables);
    EXPECT_EQ(db->execAndGet("SELECT count(*) FROM reader_cache_region").getInt(), 1);
}

TEST_F(Schema, InterruptedUpgradeLeavesTheOldVersionAndTables) {
    writeDatabaseAtVersion(5);
    // A table in the way of the step to version 7 makes the upgrade fail after the step to 6 already ran.
    rawDatabase()->exec("CREATE TABLE news_analytics_local_region (x)");
    EXPECT_THROW(openStore(), std::exception);
    auto db = rawDatabase();
    EXPECT_EQ(userVersion(*db), 5);
    // This table belongs to the step to version 6, which ran before the failure. Its absence, with
    // the version still 5, shows that the upgrade is undone as a whole and not step by step.
    // news_followed_events came with version 5 and stays.
    EXPECT_FALSE(db->tableExists("story_state_region"));
    EXPECT_TRUE(db->tableExists("news_followed_events"));
}

TEST_F(Schema, NewerCompleteDatabaseIsUsedAsItIs) {
    openStore();
    // Lets go of the first store, so that the file is changed from outside and then opened anew.
    store.reset();
    {
        auto db = rawDatabase();
        db->exec("CREATE TABLE from_the_future (x)");
        db->exec("PRAGMA user_version=11");
    }
    LocalNewsStore& reopened = openStore();
    reopened.setSetting("language", "de");
    auto db = rawDatabase();
    EXPECT_EQ(userVersion(*db), 11);
    EXPECT_TRUE(db->tableExists("from_the_future"));
}

TEST_F(Schema, NewerIncompleteDatabaseIsRefusedUntouched) {
    {
        // Only one of the expected tables is there. That sets this file apart from the complete
        // one above and makes the store refuse it.
        auto db = rawDatabase();
        db->exec("CREATE TABLE local_settings (setting_key TEXT PRIMARY KEY, setting_value TEXT NOT NULL)");
        db->exec("INSERT INTO local_settings VALUES('language','fr')");
        db->exec("PRAGMA user_version=12");
    }
    try {
        openStore();
        // FAIL() returns from the test, so the checks after the catch run only when the open was
        // refused.
        FAIL() << "open accepted an unknown newer schema";
    } catch (const StoreError& error) {
        EXPECT_NE(std::string(error.what()).find("newer"), std::string::npos) << error.what();
    }
    auto db = rawDatabase();
    EXPECT_EQ(userVersion(*db), 12);
    EXPECT_EQ(db->execAndGet("SELECT setting_value FROM local_settings").getString(), "fr");
}

TEST_F(Schema, OpenTwiceFailsAndUnopenedStoreRefusesWork) {
    LocalNewsStore fresh(dir.path());
    EXPECT_THROW(fresh.setting("language"), StoreError);
    EXPECT_THROW(fresh.setSetting("language", "en"), StoreError);
    openStore();
    EXPECT_THROW(store->open(), StoreError);
}

TEST_F(Schema, DataFolderThatIsAFileFailsToOpen) {
    QFile blocker(dir.filePath("blocked"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    LocalNewsStore blocked(dir.filePath("blocked"));
    EXPECT_THROW(blocked.open(), std::exception);
}

TEST_F(Schema, CreatesMissingParentFolders) {
    LocalNewsStore nested(dir.filePath("a/b/c"));
    nested.open();
    EXPECT_TRUE(QFile::exists(dir.filePath("a/b/c/halcyra_news.sqlite")));
}

// Another process holding a write lock for a moment (a tool, a start on its way out) must not fail the
// start with "database is locked": the store waits for the lock.
TEST_F(Schema, OpenWaitsForAShortLockOfAnotherConnection) {
    openStore();
    store.reset();
    // The promise fixes the order: open() starts only once the exclusive transaction is held, so
    // it meets the lock and has to wait out the rest of the 300 ms.
    std::promise<void> locked;
    std::thread holder([this, &locked] {
        auto other = rawDatabase();
        other->exec("BEGIN EXCLUSIVE");
        locked.set_value();
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        other->exec("COMMIT");
    });
    locked.get_future().wait();
    LocalNewsStore waiting(dir.path());
    // An exception leaving the test before join() would destroy a joinable std::thread and end the
    // whole process, so it is caught here.
    EXPECT_NO_THROW(waiting.open());
    holder.join();
    EXPECT_NO_THROW(waiting.setSetting("language", "en"));
}

} // namespace
} // namespace halcyra::testing
