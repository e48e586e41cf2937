/*
 * Stores reader results per pool and article and keeps each pool within a row and a byte budget by
 * dropping the least recently used. The access time drives this: cacheReader() sets it on writing,
 * cachedReader() renews it on each hit, and the eviction walks the rows in its order. Eviction
 * happens only on writing, and only in the current pool.
 */
#include "local_store/local_news_store.h"
#include "local_store/sql_text.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

#include <vector>

namespace halcyra {

void LocalNewsStore::cacheReader(const QString& articleId, const QString& canonicalUrl, const QString& body) {
    // This limit is in UTF-16 units, while the pool's budget below is in encoded bytes, so the two
    // numbers cannot be compared directly.
    if (body.size() > readerMaxBodyUnits)
        return;
    SQLite::Database& database = db();
    const std::string pool = sqlText(pool_);
    const std::string bodyBytes = sqlText(body);

    // The result and the evictions it causes are one change: a process killed in between must not leave
    // the cache over its budget.
    SQLite::Transaction transaction(database);
    SQLite::Statement insert(database,
                             "INSERT OR REPLACE INTO reader_cache_region(pool,article_id,canonical_url,"
                             "body,bytes,accessed_at) VALUES(?,?,?,?,?,?)");
    insert.bind(1, pool);
    insert.bind(2, sqlText(articleId));
    insert.bind(3, sqlText(canonicalUrl));
    insert.bind(4, bodyBytes);
    // The size is stored beside the body so that the eviction can add up sizes without reading the
    // texts.
    insert.bind(5, static_cast<int64_t>(bodyBytes.size()));
    insert.bind(6, static_cast<int64_t>(now()));
    insert.exec();

    // Most recently used first; the running total counts every row walked, so the first row that breaks
    // either budget goes, and every older row with it.
    SQLite::Statement rows(
        database, "SELECT article_id,bytes FROM reader_cache_region WHERE pool=? ORDER BY accessed_at DESC");
    rows.bind(1, pool);
    std::vector<std::string> doomed;
    qint64 total = 0;
    for (int position = 0; rows.executeStep(); ++position) {
        total += rows.getColumn(1).getInt64();
        // Positions start at 0, so the 101st row is the first over the row limit. For the bytes,
        // rows of 20,000,000, 15,000,000 and 1,000,000 give totals of 20, 35 and 36 million: the
        // second and third both go, although the third alone would have fitted.
        if (position >= readerRowsPerPool || total > readerBytesPerPool)
            doomed.push_back(rows.getColumn(0).getString());
    }
    SQLite::Statement remove(database, "DELETE FROM reader_cache_region WHERE pool=? AND article_id=?");
    for (const std::string& articleKey : doomed) {
        remove.reset();
        remove.bind(1, pool);
        remove.bind(2, articleKey);
        remove.exec();
    }
    transaction.commit();
}

std::optional<QString> LocalNewsStore::cachedReader(const QString& articleId, const QString& canonicalUrl) {
    SQLite::Database& database = db();
    const std::string pool = sqlText(pool_);
    SQLite::Statement query(
        database, "SELECT body FROM reader_cache_region WHERE pool=? AND article_id=? AND canonical_url=?");
    query.bind(1, pool);
    query.bind(2, sqlText(articleId));
    query.bind(3, sqlText(canonicalUrl));
    // A result stored for a different canonical URL is a miss too; it stays in the table and its
    // access time is not renewed.
    if (!query.executeStep())
        return std::nullopt;
    const QString body = columnText(query.getColumn(0));

    SQLite::Statement touch(database,
                            "UPDATE reader_cache_region SET accessed_at=? WHERE pool=? AND article_id=?");
    touch.bind(1, static_cast<int64_t>(now()));
    touch.bind(2, pool);
    touch.bind(3, sqlText(articleId));
    touch.exec();
    return body;
}

} // namespace halcyra
