/*
 * Records what the reader did with articles, along with disliked articles and blocked sources, and
 * hands these signals back. Article events and searches go through one insert helper into the same
 * table, so they share its row limit and a search can push out an old article event. None of the
 * statements looks at the current pool, so the signals apply to both pools.
 */
#include "local_store/local_news_store.h"
#include "local_store/sql_text.h"
#include "news_data/news_article.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

#include <nlohmann/json.hpp>

namespace halcyra {
namespace {

// Only the first eight tags of an article are stored with an event.
constexpr qsizetype storedTagLimit = 8;

// Inserts one event row and trims the table to its newest rows, both or neither.
void insertEvent(SQLite::Database& db, qint64 occurredAt, const QString& articleId, const QString& category,
                 const QString& sourceId, const nlohmann::json& tags, const QString& kind, double value) {
    // Begins a transaction of its own, so it must not be called while another one is open on this
    // connection.
    SQLite::Transaction transaction(db);
    SQLite::Statement insert(db, "INSERT INTO recommendation_events(article_id,category,source_id,tags_json,"
                                 "kind,value,occurred_at) VALUES(?,?,?,?,?,?,?)");
    insert.bind(1, sqlText(articleId));
    insert.bind(2, sqlText(category));
    insert.bind(3, sqlText(sourceId));
    // The tags are stored as JSON text in one column, and recommendationEvents() returns that text
    // unparsed.
    insert.bind(4, tags.dump());
    insert.bind(5, sqlText(kind));
    insert.bind(6, value);
    insert.bind(7, static_cast<int64_t>(occurredAt));
    insert.exec();
    // Newest means highest id, whatever the clock said: with 2001 rows, the one with the lowest id
    // goes. The number in the text has to stay equal to recommendationEventLimit, which
    // recommendationEvents() uses when reading.
    db.exec("DELETE FROM recommendation_events WHERE id NOT IN (SELECT id FROM recommendation_events ORDER "
            "BY id DESC LIMIT 2000)");
    transaction.commit();
}

// Collects the first column of a query without parameters; an empty table gives an empty set.
QSet<QString> firstColumn(SQLite::Database& db, const char* query) {
    SQLite::Statement select(db, query);
    QSet<QString> values;
    while (select.executeStep())
        values.insert(columnText(select.getColumn(0)));
    return values;
}

// Expects a statement with exactly one placeholder, which receives the key.
void insertKey(SQLite::Database& db, const char* statement, const QString& key) {
    SQLite::Statement insert(db, statement);
    insert.bind(1, sqlText(key));
    insert.exec();
}

} // namespace

void LocalNewsStore::recordRecommendationEvent(const NewsArticle& article, const QString& kind,
                                               double value) {
    nlohmann::json tags = nlohmann::json::array();
    // first() must not be asked for more elements than the list holds, hence the minimum: 3 tags
    // give 3, 12 tags give 8.
    for (const QString& tag : article.tags().first(std::min(article.tags().size(), storedTagLimit)))
        tags.push_back(sqlText(tag));
    insertEvent(db(), now(), article.article_id(), article.category(), article.source_id(), tags, kind,
                value);
}

void LocalNewsStore::recordRecommendationSearch(const QString& query) {
    // A search is stored as an event without article, category or source, and its lower-cased,
    // trimmed text takes the place of the only tag.
    const nlohmann::json tags = nlohmann::json::array({sqlText(query.toLower().trimmed())});
    insertEvent(db(), now(), QString(), QString(), QString(), tags, QStringLiteral("search"), 1.0);
}

QList<LocalNewsStore::RecommendationEventRow> LocalNewsStore::recommendationEvents() {
    SQLite::Statement select(db(),
                             "SELECT id,article_id,category,source_id,tags_json,kind,value,occurred_at "
                             "FROM recommendation_events WHERE occurred_at>=? ORDER BY id DESC LIMIT ?");
    // The age limit applies only here, on reading. Older rows stay in the table until newer events
    // push them over the row limit.
    select.bind(1, static_cast<int64_t>(now() - recommendationWindowMs));
    select.bind(2, recommendationEventLimit);
    QList<RecommendationEventRow> rows;
    while (select.executeStep())
        rows.append({.id = select.getColumn(0).getInt64(),
                     .article_id = columnText(select.getColumn(1)),
                     .category = columnText(select.getColumn(2)),
                     .source_id = columnText(select.getColumn(3)),
                     .tags_json = columnText(select.getColumn(4)),
                     .kind = columnText(select.getColumn(5)),
                     .value = select.getColumn(6).getDouble(),
                     .occurred_at = select.getColumn(7).getInt64()});
    return rows;
}

void LocalNewsStore::dislikeArticle(const QString& articleId) {
    // OR REPLACE lets a repeated dislike succeed where a plain insert would fail on a uniqueness
    // conflict.
    insertKey(db(), "INSERT OR REPLACE INTO recommendation_dislikes(article_id) VALUES(?)", articleId);
}

void LocalNewsStore::blockRecommendationSource(const QString& sourceId) {
    insertKey(db(), "INSERT OR REPLACE INTO recommendation_blocked_sources(source_id) VALUES(?)", sourceId);
}

QSet<QString> LocalNewsStore::dislikedArticles() {
    return firstColumn(db(), "SELECT article_id FROM recommendation_dislikes");
}

QSet<QString> LocalNewsStore::blockedSources() {
    return firstColumn(db(), "SELECT source_id FROM recommendation_blocked_sources");
}

void LocalNewsStore::clearRecommendationData() {
    SQLite::Database& database = db();
    // Clears all three tables or none, so a failure cannot leave the dislikes or blocks behind
    // without the events.
    SQLite::Transaction transaction(database);
    database.exec("DELETE FROM recommendation_events");
    database.exec("DELETE FROM recommendation_dislikes");
    database.exec("DELETE FROM recommendation_blocked_sources");
    transaction.commit();
}

} // namespace halcyra
