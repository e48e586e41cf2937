// Time to open the local database: a new file, and a version-1 file with 10,000 story rows that runs every
// upgrade step and the legacy merge.
#include "local_store/local_news_store.h"

#include <QTemporaryDir>
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <benchmark/benchmark.h>

namespace {

// Fills only story_state and leaves the other three tables empty. The version stamp comes last,
// after the rows are committed.
void writeVersionOne(const QString& path, int stories) {
    SQLite::Database db(path.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    db.exec("CREATE TABLE news_index (cache_key TEXT PRIMARY KEY, body TEXT NOT NULL, saved_at INTEGER NOT NULL)");
    db.exec("CREATE TABLE story_state (article_id TEXT PRIMARY KEY, article_json TEXT NOT NULL, saved INTEGER NOT "
            "NULL DEFAULT 0, read INTEGER NOT NULL DEFAULT 0, progress REAL NOT NULL DEFAULT 0)");
    db.exec("CREATE TABLE translation_cache (article_id TEXT NOT NULL, target_language TEXT NOT NULL, text TEXT "
            "NOT NULL, PRIMARY KEY(article_id,target_language))");
    db.exec("CREATE TABLE local_settings (setting_key TEXT PRIMARY KEY, setting_value TEXT NOT NULL)");
    // One transaction for all the rows; without it SQLite would commit each insert by itself,
    // which makes the setup far slower.
    SQLite::Transaction transaction(db);
    SQLite::Statement insert(db, "INSERT INTO story_state(article_id,article_json,saved,read,progress) "
                                 "VALUES(?,?,?,?,?)");
    const std::string json(600, 'j');
    for (int i = 0; i < stories; ++i) {
        // A statement that has run must be reset before SQLite accepts new bindings for it.
        insert.reset();
        insert.bind(1, "article-" + std::to_string(i));
        insert.bind(2, json);
        // Row 7 gets saved 1, read 1 and progress 0.07; row 100 gets 0, 0 and 0. Of 10,000 rows,
        // 1,429 are saved and 5,000 read.
        insert.bind(3, i % 7 == 0);
        insert.bind(4, i % 2);
        insert.bind(5, (i % 100) / 100.0);
        insert.exec();
    }
    transaction.commit();
    db.exec("PRAGMA user_version=1");
}

void BM_OpenNewDatabase(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        state.ResumeTiming();
        // Declared after `dir`, so the store is destroyed before its directory is removed.
        halcyra::LocalNewsStore store(dir.path());
        store.open();
    }
}
BENCHMARK(BM_OpenNewDatabase)->Unit(benchmark::kMillisecond);

void BM_OpenVersionOneWithStories(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        // Written anew in each iteration, since a file already upgraded would leave the next one
        // no upgrade to measure.
        writeVersionOne(dir.filePath("halcyra_news.sqlite"), 10'000);
        state.ResumeTiming();
        halcyra::LocalNewsStore store(dir.path());
        store.open();
    }
}
BENCHMARK(BM_OpenVersionOneWithStories)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
