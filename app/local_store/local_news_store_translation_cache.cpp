/*
 * Stores translated article texts and looks them up again by pool, article and target language.
 * Those three form the table's primary key, so the lookup finds one row or none.
 */
#include "local_store/local_news_store.h"
#include "local_store/sql_text.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

namespace halcyra {

// A second translation for the same key replaces the first. Languages are compared byte for byte,
// so "en" and "EN" would be two entries.
void LocalNewsStore::cacheTranslation(const QString& articleId, const QString& targetLanguage,
                                      const QString& text) {
    SQLite::Statement insert(db(), "INSERT OR REPLACE INTO "
                                   "translation_cache_region(pool,article_id,target_language,text) "
                                   "VALUES(?,?,?,?)");
    insert.bind(1, sqlText(pool_));
    insert.bind(2, sqlText(articleId));
    insert.bind(3, sqlText(targetLanguage));
    insert.bind(4, sqlText(text));
    insert.exec();
}

std::optional<QString> LocalNewsStore::cachedTranslation(const QString& articleId,
                                                         const QString& targetLanguage) {
    SQLite::Statement query(db(), "SELECT text FROM translation_cache_region "
                                  "WHERE pool=? AND article_id=? AND target_language=?");
    query.bind(1, sqlText(pool_));
    query.bind(2, sqlText(articleId));
    query.bind(3, sqlText(targetLanguage));
    // No value means not cached; a cached empty text comes back as an empty string instead.
    if (!query.executeStep())
        return std::nullopt;
    return columnText(query.getColumn(0));
}

} // namespace halcyra
