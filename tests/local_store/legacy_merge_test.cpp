/*
 * Checks the merge of the rows of pool 'cn' into pool 'global' that happens when the store is
 * opened. The fixture writes a version 9 file with rows that exist in both pools and rows that
 * only 'cn' has; a test then opens the store and reads the tables through a raw connection. A
 * setting marks the merge as done. Merge and mark belong together: a failure leaves neither, and
 * the next opening tries again.
 */
#include "store_fixture.h"

#include <SQLiteCpp/Statement.h>

namespace halcyra::testing {
namespace {

// A database of the current version holding rows of the legacy pool, before its first start of this program.
class LegacyMerge : public StoreFixture {
  protected:
    void SetUp() override {
        StoreFixture::SetUp();
        // Only the file is prepared here. The merge runs inside openStore(), so a test can still
        // change the file before it.
        writeDatabaseAtVersion(9);
        auto db = rawDatabase();
        // The two 'both' rows complement each other: the larger value of each column gives 1, 1, 1
        // and 0.7, which neither row holds alone, so taking over one whole row would be noticed.
        db->exec("INSERT INTO story_state_region VALUES('cn','both','{\"from\":\"cn\"}',1,0,0,0.4)");
        db->exec("INSERT INTO story_state_region VALUES('global','both','{\"from\":\"global\"}',0,1,1,0.7)");
        db->exec("INSERT INTO story_state_region VALUES('cn','cn-only','{\"only\":1}',0,1,1,0.25)");
        // Event e1 is in both pools and must keep its global title; e2 is only in 'cn' and must be
        // copied.
        db->exec("INSERT INTO news_followed_events_region VALUES('cn','e1','cn title','zh-Hans',1)");
        db->exec("INSERT INTO news_followed_events_region VALUES('global','e1','global title','en',2)");
        db->exec("INSERT INTO news_followed_events_region VALUES('cn','e2','second','en',3)");
        db->exec("INSERT INTO translation_cache_region VALUES('cn','a','en','cn text')");
        db->exec("INSERT INTO translation_cache_region VALUES('global','a','en','global text')");
        db->exec("INSERT INTO reader_cache_region VALUES('cn','a','u','cn body',7,1)");
        db->exec("INSERT INTO reader_cache_region VALUES('global','a','u','global body',11,2)");
        db->exec("INSERT INTO news_analytics_local_region(day,region_group,launch_count) "
                 "VALUES('2026-01-01','mainland_cn',3)");
    }

    // Gives the first column of the first row; SQLiteCpp throws if the query finds none.
    std::string text(const char* sql) { return rawDatabase()->execAndGet(sql).getString(); }
    int count(const char* sql) { return rawDatabase()->execAndGet(sql).getInt(); }
};

TEST_F(LegacyMerge, StoryStateTakesTheLargerValuesAndKeepsTheGlobalArticle) {
    openStore();
    auto db = rawDatabase();
    SQLite::Statement row(*db, "SELECT article_json,saved,read_later,read,progress FROM story_state_region "
                               "WHERE pool='global' AND article_id='both'");
    ASSERT_TRUE(row.executeStep());
    EXPECT_EQ(row.getColumn(0).getString(), "{\"from\":\"global\"}");
    EXPECT_EQ(row.getColumn(1).getInt(), 1);
    EXPECT_EQ(row.getColumn(2).getInt(), 1);
    EXPECT_EQ(row.getColumn(3).getInt(), 1);
    EXPECT_DOUBLE_EQ(row.getColumn(4).getDouble(), 0.7);

    SQLite::Statement copy(*db, "SELECT article_json,saved,read_later,read,progress FROM story_state_region "
                                "WHERE pool='global' AND article_id='cn-only'");
    ASSERT_TRUE(copy.executeStep());
    EXPECT_EQ(copy.getColumn(0).getString(), "{\"only\":1}");
    EXPECT_EQ(copy.getColumn(1).getInt(), 0);
    EXPECT_EQ(copy.getColumn(2).getInt(), 1);
    EXPECT_EQ(copy.getColumn(3).getInt(), 1);
    EXPECT_DOUBLE_EQ(copy.getColumn(4).getDouble(), 0.25);
    // The legacy rows stay where they were.
    EXPECT_EQ(count("SELECT count(*) FROM story_state_region WHERE pool='cn'"), 2);
}

TEST_F(LegacyMerge, OtherTablesKeepTheGlobalRowOnConflict) {
    openStore();
    EXPECT_EQ(text("SELECT title FROM news_followed_events_region WHERE pool='global' AND event_id='e1'"),
              "global title");
    EXPECT_EQ(text("SELECT title FROM news_followed_events_region WHERE pool='global' AND event_id='e2'"),
              "second");
    EXPECT_EQ(text("SELECT text FROM translation_cache_region WHERE pool='global'"), "global text");
    EXPECT_EQ(text("SELECT body FROM reader_cache_region WHERE pool='global'"), "global body");
    // Still the single row from SetUp: the merge adds no analytics row for another region.
    EXPECT_EQ(count("SELECT count(*) FROM news_analytics_local_region"), 1);
    EXPECT_EQ(store->setting("v8_cn_state_merged"), QStringLiteral("yes"));
}

TEST_F(LegacyMerge, RunsOnlyOnce) {
    openStore();
    store.reset();
    // Added after the merge has been marked as done; a second merge would copy this row to
    // 'global'.
    rawDatabase()->exec("INSERT INTO story_state_region VALUES('cn','late','{}',1,0,0,0)");
    openStore();
    EXPECT_EQ(count("SELECT count(*) FROM story_state_region WHERE pool='global' AND article_id='late'"), 0);
}

TEST_F(LegacyMerge, FailureRollsBackAndRetriesAtNextStart) {
    // A trigger that refuses the copy of one followed event makes the merge fail half-way.
    rawDatabase()->exec("CREATE TRIGGER refuse BEFORE INSERT ON news_followed_events_region WHEN "
                        "NEW.event_id='e2' AND NEW.pool='global' BEGIN SELECT RAISE(ABORT,'refused'); END");
    EXPECT_THROW(openStore(), std::exception);
    // The one row is 'both' from SetUp; a copy of 'cn-only' that outlived the failure would make
    // it two.
    EXPECT_EQ(count("SELECT count(*) FROM story_state_region WHERE pool='global'"), 1);
    // Without the mark, the next opening runs the merge again.
    EXPECT_EQ(count("SELECT count(*) FROM local_settings WHERE setting_key='v8_cn_state_merged'"), 0);

    rawDatabase()->exec("DROP TRIGGER refuse");
    openStore();
    // Now 'both' and 'cn-only': the second attempt did the whole merge.
    EXPECT_EQ(count("SELECT count(*) FROM story_state_region WHERE pool='global'"), 2);
}

} // namespace
} // namespace halcyra::testing
