// The store killed at random moments: a child process (halcyra-crash-writer) writes and reports each change
// once its commit has returned; the test kills it with SIGKILL, then checks that the file is sound, that
// its schema is the old or the new one (never a mix), and that every reported change is there. Rounds:
// HALCYRA_CRASH_ROUNDS (default a few; scripts/crash-test runs many), seed: HALCYRA_CRASH_SEED.

#include "store_fixture.h"
#include "tools/crash_writer/crash_body.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

#include <csignal>
#include <iostream>
#include <map>
#include <random>
#include <set>

namespace halcyra::testing {
namespace {

// Rounds take these in turn, so ten rounds run each one twice. The name is also the writer's first
// argument, the name of its folder and the key of what it reported.
const QStringList workloads = {QStringLiteral("story"), QStringLiteral("index"), QStringLiteral("reader"),
                               QStringLiteral("events"), QStringLiteral("upgrade")};
// After an upgrade round, story_state must hold exactly this many saved stories, whichever version
// the file is at.
constexpr int legacyRows = 10'000;

// An unset variable or one that is not a whole number gives the fallback; 0 is a valid number and
// is used as it is.
int envNumber(const char* name, int fallback) {
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok ? value : fallback;
}

struct Line {
    QString what;
    QString id;
};

// Runs the writer and kills it `delayMs` after it said it opens the store; the complete lines it wrote.
std::vector<Line> runAndKill(const QString& workload, const QString& folder, qint64 first, int delayMs) {
    QProcess child;
    child.setProgram(QStringLiteral(HALCYRA_CRASH_WRITER_BINARY));
    child.setArguments({workload, folder, QString::number(first)});
    child.setProcessChannelMode(QProcess::SeparateChannels);
    child.start();
    // EXPECT and not ASSERT, because a fatal assertion can only be used in a function that returns
    // void.
    EXPECT_TRUE(child.waitForStarted(10'000));
    QByteArray output;
    // The delay must count from the opening of the store, not from the start of the process, so
    // this waits for that word first. It gives up when the child ends or stays silent for ten
    // seconds.
    while (!output.contains("opening") && child.state() == QProcess::Running &&
           child.waitForReadyRead(10'000))
        output += child.readAllStandardOutput();
    QElapsedTimer clock;
    clock.start();
    while (child.state() == QProcess::Running && clock.elapsed() < delayMs) {
        // The wait returns early when output arrives, so the loop goes on with the time left. The
        // clock may pass delayMs after the loop's check, and QProcess takes -1 as no time limit at
        // all; hence at least 1 ms.
        child.waitForReadyRead(int(std::max<qint64>(1, delayMs - clock.elapsed())));
        output += child.readAllStandardOutput();
    }
    // Noted before the kill, since afterwards the state can no longer tell a killed writer from
    // one that ended by itself.
    const bool running = child.state() == QProcess::Running;
    if (running)
        ::kill(pid_t(child.processId()), SIGKILL);
    child.waitForFinished(10'000);
    // Lines the child wrote before it died are still in the pipe, and they count as reported too.
    output += child.readAllStandardOutput();
    EXPECT_TRUE(running) << "the writer ended on its own: " << child.readAllStandardError().toStdString();

    std::vector<Line> lines;
    // Only lines closed by a newline count. "a 1\nb 2\nc" has two newlines, so the first two of
    // its three pieces are kept and the cut-off "c" is dropped.
    for (const QByteArray& line : output.split('\n').mid(0, output.count('\n'))) {
        const qsizetype space = line.indexOf(' ');
        lines.push_back({QString::fromUtf8(line.left(space)), QString::fromUtf8(line.mid(space + 1))});
    }
    return lines;
}

// The number is what follows the last 'c': "abc12" gives 12. Text that is not a number gives 0.
qint64 numberOf(const QString& id) {
    return id.mid(id.lastIndexOf(u'c') + 1).toLongLong();
}

// Leaves out the tables SQLite makes for itself, such as sqlite_sequence, so the result can be
// compared with the schema's own tables.
std::set<std::string> tables(SQLite::Database& db) {
    SQLite::Statement query(db,
                            "SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%'");
    std::set<std::string> names;
    while (query.executeStep())
        names.insert(query.getColumn(0).getString());
    return names;
}

// A workload keeps its folder from round to round, so its file is checked against the reports of
// all its rounds so far. Upgrade is the exception: it starts each round with a new copy and an
// empty list.
class CrashSafety : public StoreFixture {
  protected:
    // What the writers reported over all rounds, per workload.
    std::map<QString, std::vector<Line>> reported;
    // Writers work in subfolders on files of their own, so this one stays at version 1 and can be
    // copied for every upgrade round.
    QString legacyTemplate;

    QString folderOf(const QString& workload) const { return dir.filePath(workload); }

    // A file as version 1 of the program left it, with legacyRows stories.
    void writeLegacyTemplate() {
        writeDatabaseAtVersion(1);
        auto db = rawDatabase();
        SQLite::Transaction transaction(*db);
        SQLite::Statement insert(*db, "INSERT INTO story_state(article_id,article_json,saved,read,progress) "
                                      "VALUES(?,'{}',1,0,0.25)");
        for (int i = 0; i < legacyRows; ++i) {
            insert.reset();
            insert.bind(1, "legacy" + std::to_string(i));
            insert.exec();
        }
        transaction.commit();
        legacyTemplate = dir.filePath(QStringLiteral("halcyra_news.sqlite"));
    }

    // A "read" line demands all three flags, a "saved" line only the saved flag and the progress.
    // The other two flags stay open there, so a "read" change that was committed but not yet
    // reported does not fail the check.
    void checkStories(SQLite::Database& db, const std::vector<Line>& lines) {
        SQLite::Statement row(db, "SELECT saved,read_later,read,progress FROM story_state_region WHERE "
                                  "pool='global' AND article_id=?");
        for (const Line& line : lines) {
            if (line.what != QLatin1String("saved") && line.what != QLatin1String("read"))
                continue;
            row.reset();
            row.bind(1, line.id.toStdString());
            ASSERT_TRUE(row.executeStep()) << "lost story " << line.id.toStdString();
            EXPECT_EQ(row.getColumn(0).getInt(), 1) << line.id.toStdString();
            EXPECT_DOUBLE_EQ(row.getColumn(3).getDouble(), 0.5) << line.id.toStdString();
            if (line.what == QLatin1String("read")) {
                EXPECT_EQ(row.getColumn(1).getInt(), 1) << line.id.toStdString();
                EXPECT_EQ(row.getColumn(2).getInt(), 1) << line.id.toStdString();
            }
        }
    }

    // Every row whole, the newest reported row kept, the budgets kept.
    void checkCache(SQLite::Database& db, const std::vector<Line>& lines, const char* table, const char* key,
                    int rowLimit, qint64 byteLimit) {
        // Table and column names cannot be bound as parameters; the callers pass literals.
        SQLite::Statement rows(db, std::string("SELECT ") + key + ",body FROM " + table);
        int count = 0;
        qint64 bytes = 0;
        std::set<QString> present;
        while (rows.executeStep()) {
            const QString id = QString::fromStdString(rows.getColumn(0).getString());
            const std::string body = rows.getColumn(1).getString();
            // The expected body is computed again from the id and the number in it, so any row can
            // be checked, even one whose commit was never reported.
            EXPECT_EQ(body, crashBody(id, numberOf(id)).toStdString()) << "torn row " << id.toStdString();
            present.insert(id);
            ++count;
            bytes += qint64(body.size());
        }
        EXPECT_LE(count, rowLimit) << table;
        EXPECT_LE(bytes, byteLimit) << table;
        // The budgets may have pushed out older reported rows, so only the last one has to be
        // there.
        if (!lines.empty()) {
            EXPECT_TRUE(present.count(lines.back().id)) << "lost " << lines.back().id.toStdString();
        }
    }

    void checkEvents(SQLite::Database& db, const std::vector<Line>& lines) {
        std::set<QString> present;
        SQLite::Statement rows(db, "SELECT article_id FROM recommendation_events");
        while (rows.executeStep())
            present.insert(QString::fromStdString(rows.getColumn(0).getString()));
        EXPECT_LE(int(present.size()), LocalNewsStore::recommendationEventLimit);
        // One commit may have gone unreported before the kill; it pushes out at most one reported row.
        const std::size_t kept =
            std::min<std::size_t>(lines.size(), LocalNewsStore::recommendationEventLimit - 1);
        // With a limit of 2000 and 2500 reported events, kept is 1999 and the check starts at
        // index 501. With fewer events than that it starts at 0; the min above keeps the unsigned
        // subtraction from wrapping.
        for (std::size_t i = lines.size() - kept; i < lines.size(); ++i)
            EXPECT_TRUE(present.count(lines[i].id)) << "lost event " << lines[i].id.toStdString();
    }

    // Opens the file after a kill as a second connection would and checks it against what was reported.
    void check(const QString& workload, const std::vector<Line>& lines) {
        const QString file = QDir(folderOf(workload)).filePath(QStringLiteral("halcyra_news.sqlite"));
        if (!QFile::exists(file)) {
            // Killed before the first open made the file.
            EXPECT_TRUE(lines.empty());
            return;
        }
        // Opened for writing because SQLite must be able to roll back the journal that a killed
        // transaction leaves; without OPEN_CREATE a missing file is not made here.
        SQLite::Database db(file.toStdString(), SQLite::OPEN_READWRITE);
        EXPECT_EQ(db.execAndGet("PRAGMA integrity_check").getString(), "ok") << workload.toStdString();
        const int version = db.execAndGet("PRAGMA user_version").getInt();
        if (workload == QLatin1String("upgrade")) {
            const bool upgraded = std::any_of(lines.begin(), lines.end(), [](const Line& l) {
                return l.what == QLatin1String("upgraded");
            });
            ASSERT_TRUE(version == 1 || version == LocalNewsStore::schemaVersion) << version;
            // This holds in one direction only: a kill between the commit and its report leaves an
            // upgraded file that nobody reported.
            EXPECT_TRUE(!upgraded || version == LocalNewsStore::schemaVersion);
            const std::set<std::string> legacyTables = {"local_settings", "news_index", "story_state",
                                                        "translation_cache"};
            if (version == 1) {
                EXPECT_EQ(tables(db), legacyTables);
            } else {
                // The number of tables in the current schema, the kept legacy ones included; it
                // changes whenever the schema gains or loses a table.
                EXPECT_EQ(tables(db).size(), 15u);
            }
            EXPECT_EQ(db.execAndGet("SELECT count(*) FROM story_state WHERE saved=1").getInt(), legacyRows);
            if (version != 1)
                checkStories(db, lines);
            return;
        }
        if (version == 0) {
            // Killed before the first open had created the schema, which is one transaction with its
            // version: the file is empty, and nothing can have been reported. The next round opens it.
            EXPECT_TRUE(tables(db).empty());
            EXPECT_TRUE(lines.empty());
            return;
        }
        // These files were never at an older version, so apart from the empty file above only the
        // current version can appear.
        EXPECT_EQ(version, LocalNewsStore::schemaVersion);
        if (workload == QLatin1String("story"))
            checkStories(db, lines);
        else if (workload == QLatin1String("index"))
            checkCache(db, lines, "news_index", "cache_key", LocalNewsStore::indexEntriesPerPool,
                       LocalNewsStore::indexBytesPerPool);
        else if (workload == QLatin1String("reader"))
            checkCache(db, lines, "reader_cache_region", "article_id", LocalNewsStore::readerRowsPerPool,
                       LocalNewsStore::readerBytesPerPool);
        else if (workload == QLatin1String("events"))
            checkEvents(db, lines);
    }
};

TEST_F(CrashSafety, EveryReportedChangeSurvivesAKill) {
    const int rounds = envNumber("HALCYRA_CRASH_ROUNDS", 10);
    // The mask keeps the random seed within a positive int, so the printed number can be given
    // back through the variable, which is read as an int. A seed repeats the delays, not the exact
    // point at which a kill lands.
    const unsigned seed = unsigned(envNumber("HALCYRA_CRASH_SEED", int(std::random_device()() & 0x7fffffff)));
    SCOPED_TRACE("HALCYRA_CRASH_SEED=" + std::to_string(seed));
    std::mt19937 random(seed);
    writeLegacyTemplate();

    int upgradesKilledBefore = 0, upgradesKilledAfter = 0;
    std::map<QString, int> changes;
    // A failed ASSERT in a helper only leaves that helper, so the loop has to look for it itself.
    for (int round = 0; round < rounds && !HasFatalFailure(); ++round) {
        const QString workload = workloads[round % workloads.size()];
        const QString folder = folderOf(workload);
        QDir().mkpath(folder);
        if (workload == QLatin1String("upgrade")) {
            // Every round upgrades a fresh copy; a kill lands before, during or after the upgrade.
            QFile::remove(QDir(folder).filePath(QStringLiteral("halcyra_news.sqlite")));
            // A journal left by the last kill belongs to the old file; SQLite could roll it back
            // into the fresh copy and damage it.
            QFile::remove(QDir(folder).filePath(QStringLiteral("halcyra_news.sqlite-journal")));
            // QFile::copy does not overwrite, so it would fail if the old file were still there.
            ASSERT_TRUE(
                QFile::copy(legacyTemplate, QDir(folder).filePath(QStringLiteral("halcyra_news.sqlite"))));
            // The fresh copy holds none of the changes reported in earlier rounds.
            reported[workload].clear();
        }
        const int delayMs =
            std::uniform_int_distribution<int>(0, workload == QLatin1String("upgrade") ? 60 : 250)(random);
        // Each round numbers its changes from its own million, so round 5 starts at 5,000,000 and
        // does not meet the ids of round 0 in the same folder. The cast comes before the product,
        // which would overflow an int from round 2148 on.
        std::vector<Line> lines = runAndKill(workload, folder, qint64(round) * 1'000'000, delayMs);
        std::vector<Line>& all = reported[workload];
        for (Line& line : lines) {
            if (line.what != QLatin1String("opening")) {
                all.push_back(std::move(line));
                ++changes[workload];
            }
        }
        // The list holds this round only, so empty means that no upgrade was reported; one that
        // committed but was killed before its report counts as before.
        if (workload == QLatin1String("upgrade"))
            ++(all.empty() ? upgradesKilledBefore : upgradesKilledAfter);
        SCOPED_TRACE("round " + std::to_string(round) + " (" + workload.toStdString() + ", killed after " +
                     std::to_string(delayMs) + " ms)");
        check(workload, all);
    }
    std::cout << "crash safety: " << rounds << " rounds (seed " << seed << "); upgrade killed before it "
              << "committed " << upgradesKilledBefore << " times, after " << upgradesKilledAfter
              << " times; changes reported:";
    for (const auto& [workload, count] : changes)
        std::cout << ' ' << workload.toStdString() << ' ' << count;
    std::cout << '\n';
}

} // namespace
} // namespace halcyra::testing
