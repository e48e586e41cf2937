/*
 * Keeps downloaded index pages per pool, where the pool is not a column but the start of the cache
 * key, as in "global/...". Writing a page prunes its pool in the same transaction, while reading
 * checks the age and removes an expired page on the spot. Both prunes share one routine that opens
 * no transaction itself, because SQLite cannot nest them.
 */
#include "local_store/local_news_store.h"
#include "local_store/sql_text.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

#include <vector>

namespace halcyra {
namespace {

bool inPool(const QString& cacheKey, const QString& pool) {
    // The slash is part of the test, so a key matches only when its whole first segment is the
    // pool name.
    return cacheKey.startsWith(pool + QLatin1Char('/'));
}

} // namespace

void LocalNewsStore::cachePage(const QString& cacheKey, const QString& body) {
    const QString pool = pool_;
    // Writing under another pool's key is refused with an exception, whereas cachedPage() treats
    // such a key as a plain miss.
    if (!inPool(cacheKey, pool))
        throw StoreError("News cache pool mismatch");
    const std::string bodyBytes = sqlText(body);
    // An oversized body is skipped without an error, and an entry already stored under the key
    // stays.
    if (static_cast<qint64>(bodyBytes.size()) > indexMaxBodyBytes)
        return;
    const qint64 savedAt = now();
    SQLite::Database& database = db();
    SQLite::Transaction transaction(database);
    SQLite::Statement insert(database,
                             "INSERT OR REPLACE INTO news_index(cache_key,body,saved_at) VALUES(?,?,?)");
    insert.bind(1, sqlText(cacheKey));
    insert.bind(2, bodyBytes);
    insert.bind(3, static_cast<int64_t>(savedAt));
    insert.exec();
    pruneIndexCache(pool, cacheKey);
    transaction.commit();
}

std::optional<QString> LocalNewsStore::cachedPage(const QString& cacheKey) {
    if (!inPool(cacheKey, pool_))
        return std::nullopt;
    SQLite::Statement query(db(), "SELECT body,saved_at FROM news_index WHERE cache_key=?");
    query.bind(1, sqlText(cacheKey));
    if (!query.executeStep())
        return std::nullopt;
    const qint64 savedAt = query.getColumn(1).getInt64();
    // An entry exactly at the age limit still counts as fresh, which agrees with the strict
    // comparison in pruneIndexCache().
    if (savedAt >= now() - indexMaxAgeMs)
        return columnText(query.getColumn(0));
    // Matching saved_at as well spares a page that another connection has rewritten since the read
    // above.
    SQLite::Statement remove(db(), "DELETE FROM news_index WHERE cache_key=? AND saved_at=?");
    remove.bind(1, sqlText(cacheKey));
    remove.bind(2, static_cast<int64_t>(savedAt));
    remove.exec();
    return std::nullopt;
}

void LocalNewsStore::pruneCachedIndexes() {
    for (const char* pool : {"cn", "global"}) {
        SQLite::Transaction transaction(db());
        pruneIndexCache(QString::fromLatin1(pool), QString());
        transaction.commit();
    }
}

// Runs inside the caller's transaction: drops entries older than the age limit, then keeps the kept key and
// the newest entries while they fit the count and byte budget. Reads only keys and sizes, never bodies.
void LocalNewsStore::pruneIndexCache(const QString& pool, const QString& keepKey) {
    SQLite::Database& database = db();
    const std::string pattern = sqlText(pool) + "/%";
    SQLite::Statement expire(database, "DELETE FROM news_index WHERE cache_key LIKE ? AND saved_at<?");
    expire.bind(1, pattern);
    expire.bind(2, static_cast<int64_t>(now() - indexMaxAgeMs));
    expire.exec();

    // The cast makes length() count bytes, not characters, as the budget requires. The kept key
    // sorts first and so claims its space before the others; pruneCachedIndexes() names no key,
    // which leaves plain newest-first order.
    SQLite::Statement sizes(database,
                            "SELECT cache_key,length(CAST(body AS BLOB)) AS body_bytes FROM news_index WHERE "
                            "cache_key LIKE ? ORDER BY CASE WHEN cache_key=? THEN 0 ELSE 1 END,saved_at "
                            "DESC,cache_key DESC");
    sizes.bind(1, pattern);
    sizes.bind(2, sqlText(keepKey));
    std::vector<std::string> doomed;
    int keptEntries = 0;
    qint64 keptBytes = 0;
    while (sizes.executeStep()) {
        const qint64 bytes = sizes.getColumn(1).getInt64();
        // Only kept entries count, so a smaller, older entry can still fit after a larger one was
        // dropped. With sizes of 8,000,000, 5,000,000 and 4,000,000 bytes, the second would reach
        // 13,000,000 and goes, while the third makes 12,000,000 and stays.
        if (keptEntries < indexEntriesPerPool && keptBytes + bytes <= indexBytesPerPool) {
            ++keptEntries;
            keptBytes += bytes;
        } else {
            doomed.push_back(sizes.getColumn(0).getString());
        }
    }
    SQLite::Statement remove(database, "DELETE FROM news_index WHERE cache_key=?");
    // Deleting waits until the query has finished, so the rows are not removed under the running
    // read.
    for (const std::string& key : doomed) {
        remove.reset();
        remove.bind(1, key);
        remove.exec();
    }
}

} // namespace halcyra
