/*
 * Opens the database, brings its schema up to date and holds the settings and the pool choice that
 * the other table groups rely on. open() must succeed before any table operation, because they all
 * reach the connection through db(), which throws until then. Opening also merges the older "cn"
 * rows into "global" once and trims the index cache. The current pool is plain state in memory,
 * starts as "global" and decides which rows the pool-scoped operations see.
 */
#include "local_store/local_news_store.h"

#include "local_store/schema.h"
#include "local_store/sql_text.h"
#include "main/private_folder.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

namespace halcyra {

qint64 nowMillis() {
    return QDateTime::currentMSecsSinceEpoch();
}

namespace {

const QString mergedSettingKey = QStringLiteral("v8_cn_state_merged");

int userVersion(SQLite::Database& db) {
    return db.execAndGet("PRAGMA user_version").getInt();
}

// Brings the file to the current schema in one exclusive transaction together with its user version, so an
// interrupted upgrade leaves the old version and the old tables in place.
void prepareSchema(SQLite::Database& db, const QString& path) {
    // The lock is taken before the version is read, so two processes starting together cannot both
    // upgrade: the second waits and then finds the current version. A return or exception before
    // commit() rolls back.
    SQLite::Transaction transaction(db, SQLite::TransactionBehavior::EXCLUSIVE);
    const int version = userVersion(db);
    if (version == schema::currentVersion)
        return;
    if (version > schema::currentVersion) {
        // Written by a newer program. Use it as it is when everything this version needs is there; never
        // downgrade, never delete.
        if (!schema::hasCurrentTables(db))
            throw StoreError(QStringLiteral("The database %1 has schema version %2, newer than this program "
                                            "knows (%3), and lacks tables it needs")
                                 .arg(path)
                                 .arg(version)
                                 .arg(schema::currentVersion)
                                 .toStdString());
        return;
    }
    // Version 0 is what SQLite reports for a new database file, so the tables are created from
    // nothing; other older versions are upgraded step by step from where they stand.
    if (version == 0)
        schema::create(db);
    else
        schema::upgrade(db, version);
    db.exec("PRAGMA user_version=" + std::to_string(schema::currentVersion));
    transaction.commit();
}

} // namespace

// Only remembers the folder and the default clock; nothing on disk is touched until open().
LocalNewsStore::LocalNewsStore(QString directory) : directory_(std::move(directory)), clock_(nowMillis) {}

// Defined here because the header only forward-declares SQLite::Database, and destroying the
// unique_ptr needs the complete type.
LocalNewsStore::~LocalNewsStore() = default;

QString LocalNewsStore::databasePath() const {
    return QDir(directory_).filePath(QString::fromLatin1(fileName));
}

SQLite::Database& LocalNewsStore::db() {
    if (!db_)
        throw StoreError("The local database is not open");
    return *db_;
}

void LocalNewsStore::open() {
    if (db_)
        throw StoreError("The local database is already open");
    // A non-empty result is the reason for the refusal and becomes the error text. This comes
    // first so that no database is created in a folder that was refused.
    if (const QString refused = preparePrivateFolder(directory_); !refused.isEmpty())
        throw StoreError(refused.toStdString());
    const QString path = databasePath();
    auto db = std::make_unique<SQLite::Database>(sqlText(path), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    // Journal files that SQLite makes from now on take the database's permissions.
    for (const QString& file : {path, path + QStringLiteral("-wal"), path + QStringLiteral("-shm")}) {
        if (QFile::exists(file))
            makeFilePrivate(file);
    }
    // Another process (a tool, a second start on its way out) may hold a lock for a moment.
    db->setBusyTimeout(busyTimeoutMs);
    // Works on the local connection, after the busy timeout is set, since it needs an exclusive
    // lock. If it throws, db_ stays null and the store still counts as closed.
    prepareSchema(*db, path);
    // Must come before the two calls below, which reach the connection through db().
    db_ = std::move(db);
    migrateLegacyCnState();
    pruneCachedIndexes();
}

void LocalNewsStore::usePool(const QString& pool) {
    // Pool names become row values and cache key prefixes, and pruneCachedIndexes() lists the same
    // two names, so a new pool has to be added there as well.
    if (pool != QLatin1String("cn") && pool != QLatin1String("global"))
        throw std::invalid_argument("Invalid pool: " + sqlText(pool));
    pool_ = pool;
}

std::optional<QString> LocalNewsStore::setting(const QString& key) {
    SQLite::Statement query(db(), "SELECT setting_value FROM local_settings WHERE setting_key=?");
    query.bind(1, sqlText(key));
    // A key that was never stored gives nullopt, which callers can tell apart from any stored
    // value.
    if (!query.executeStep())
        return std::nullopt;
    return columnText(query.getColumn(0));
}

void LocalNewsStore::setSetting(const QString& key, const QString& value) {
    SQLite::Statement insert(db(),
                             "INSERT OR REPLACE INTO local_settings(setting_key,setting_value) VALUES(?,?)");
    insert.bind(1, sqlText(key));
    insert.bind(2, sqlText(value));
    insert.exec();
}

// Copies the "cn" rows into "global" and leaves the originals in place. The marker makes this
// happen once: without it, a story unsaved later in "global" would be saved again from its old
// "cn" row at the next open.
void LocalNewsStore::migrateLegacyCnState() {
    if (setting(mergedSettingKey) == QStringLiteral("yes"))
        return;
    SQLite::Database& database = db();
    // Covers the copies and the marker, so a failure part way leaves neither and the next open
    // starts over.
    SQLite::Transaction transaction(database);

    // Story state: a missing global row is copied; an existing one keeps its article and takes the larger
    // flags and progress.
    SQLite::Statement cnRows(database, "SELECT article_id,article_json,saved,read_later,read,progress FROM "
                                       "story_state_region WHERE pool='cn'");
    SQLite::Statement findGlobal(database,
                                 "SELECT saved,read_later,read,progress FROM story_state_region WHERE "
                                 "pool='global' AND article_id=?");
    SQLite::Statement insertGlobal(database,
                                   "INSERT INTO story_state_region(pool,article_id,article_json,saved,"
                                   "read_later,read,progress) VALUES('global',?,?,?,?,?,?)");
    SQLite::Statement updateGlobal(database,
                                   "UPDATE story_state_region SET saved=?,read_later=?,read=?,progress=? "
                                   "WHERE pool='global' AND article_id=?");
    // The loop reads "cn" rows while writing to the same table. The writes only touch "global"
    // rows, so they never turn up in this query.
    while (cnRows.executeStep()) {
        const std::string articleId = cnRows.getColumn(0).getString();
        const int saved = cnRows.getColumn(2).getInt();
        const int readLater = cnRows.getColumn(3).getInt();
        const int read = cnRows.getColumn(4).getInt();
        const double progress = cnRows.getColumn(5).getDouble();
        // A statement that has been stepped must be reset before it can be bound again; the same
        // holds for the insert and update below.
        findGlobal.reset();
        findGlobal.bind(1, articleId);
        if (findGlobal.executeStep()) {
            updateGlobal.reset();
            // Each column is merged on its own: "cn" with saved 1 and progress 0.4 against
            // "global" with saved 0 and progress 0.7 gives saved 1 and progress 0.7.
            updateGlobal.bind(1, std::max(saved, findGlobal.getColumn(0).getInt()));
            updateGlobal.bind(2, std::max(readLater, findGlobal.getColumn(1).getInt()));
            updateGlobal.bind(3, std::max(read, findGlobal.getColumn(2).getInt()));
            updateGlobal.bind(4, std::max(progress, findGlobal.getColumn(3).getDouble()));
            updateGlobal.bind(5, articleId);
            updateGlobal.exec();
        } else {
            insertGlobal.reset();
            insertGlobal.bind(1, articleId);
            insertGlobal.bind(2, cnRows.getColumn(1).getString());
            insertGlobal.bind(3, saved);
            insertGlobal.bind(4, readLater);
            insertGlobal.bind(5, read);
            insertGlobal.bind(6, progress);
            insertGlobal.exec();
        }
    }

    // The other pool-scoped tables: the global row wins.
    database.exec(
        "INSERT OR IGNORE INTO news_followed_events_region(pool,event_id,title,language,followed_at) "
        "SELECT 'global',event_id,title,language,followed_at FROM news_followed_events_region WHERE "
        "pool='cn'");
    database.exec(
        "INSERT OR IGNORE INTO translation_cache_region(pool,article_id,target_language,text) "
        "SELECT 'global',article_id,target_language,text FROM translation_cache_region WHERE pool='cn'");
    // The sizes and access times are copied too, so the next cacheReader() call in "global" counts
    // these rows in its budget and evicts them in their proper order.
    database.exec(
        "INSERT OR IGNORE INTO reader_cache_region(pool,article_id,canonical_url,body,bytes,accessed_at) "
        "SELECT 'global',article_id,canonical_url,body,bytes,accessed_at FROM reader_cache_region WHERE "
        "pool='cn'");
    // Runs on the same connection and therefore inside the open transaction.
    setSetting(mergedSettingKey, QStringLiteral("yes"));
    transaction.commit();
}

} // namespace halcyra
