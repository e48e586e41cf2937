/*
 * Keeps, for the pool in pool_, what was done with each story (saved, read later, read, progress)
 * and which events are followed. Every statement here binds the pool first, so rows of another
 * pool are neither returned nor changed. updateStory() reads a story's row through storyState()
 * and writes it back whole; the list methods then select rows by flag. INSERT OR REPLACE gives a
 * rewritten story a new, higher rowid, and both article lists sort by rowid, so the story written
 * last comes first, whichever field changed.
 */
#include "local_store/local_news_store.h"
#include "local_store/sql_text.h"
#include "news_data/news_article.h"
#include "news_data/news_event.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

namespace halcyra {

namespace {

// The articles stored in the rows that `query` selects for the pool, in its order.
// Fails as a whole when one stored article does not decode.
QList<NewsArticle> articlesFlagged(SQLite::Database& db, const QString& pool, const char* query) {
    SQLite::Statement select(db, query);
    // A query passed in must have the pool as its one placeholder and article_json as its first
    // column.
    select.bind(1, sqlText(pool));
    QList<NewsArticle> articles;
    while (select.executeStep()) {
        // The bytes belong to SQLite and may be gone after the next executeStep(), so the article
        // is decoded within the same turn of the loop.
        const SQLite::Column json = select.getColumn(0);
        articles.append(
            NewsArticle::fromJson(QByteArrayView(static_cast<const char*>(json.getBlob()), json.getBytes())));
    }
    return articles;
}

} // namespace

// Pool and article id form the primary key, so at most one row matches. No value means that
// nothing was ever recorded, which differs from a row whose flags are all 0.
std::optional<LocalNewsStore::StoryState> LocalNewsStore::storyState(const QString& articleId) {
    SQLite::Statement select(db(), "SELECT pool,article_id,article_json,saved,read_later,read,progress FROM "
                                   "story_state_region WHERE pool=? AND article_id=?");
    select.bind(1, sqlText(pool_));
    select.bind(2, sqlText(articleId));
    if (!select.executeStep())
        return std::nullopt;
    return StoryState{.pool = columnText(select.getColumn(0)),
                      .article_id = columnText(select.getColumn(1)),
                      .article_json = columnText(select.getColumn(2)),
                      .saved = select.getColumn(3).getInt() != 0,
                      .read_later = select.getColumn(4).getInt() != 0,
                      .read = select.getColumn(5).getInt() != 0,
                      .progress = select.getColumn(6).getDouble()};
}

// The read and the write are two statements, but the store is synchronous and used from one thread:
// no other call can run between them, so a change given to one call is never lost to another.
void LocalNewsStore::updateStory(const NewsArticle& article, const StoryChange& change) {
    // REPLACE drops the old row, so a field the change leaves unset has to be carried over from
    // here. With saved=1 and progress=0.4 stored, a change that sets just read writes saved=1,
    // read=1, progress=0.4. The article JSON is not carried over: it comes from the article passed
    // in.
    const std::optional<StoryState> stored = storyState(article.article_id());
    const StoryState current = stored.value_or(StoryState{});
    SQLite::Statement insert(db(),
                             "INSERT OR REPLACE INTO story_state_region(pool,article_id,article_json,saved,"
                             "read_later,read,progress) VALUES(?,?,?,?,?,?,?)");
    insert.bind(1, sqlText(pool_));
    insert.bind(2, sqlText(article.article_id()));
    insert.bind(3, article.toJsonText().toStdString());
    insert.bind(4, int(change.saved.value_or(current.saved)));
    insert.bind(5, int(change.readLater.value_or(current.read_later)));
    insert.bind(6, int(change.read.value_or(current.read)));
    insert.bind(7, change.progress.value_or(current.progress));
    insert.exec();
}

QList<NewsArticle> LocalNewsStore::savedArticles() {
    return articlesFlagged(
        db(), pool_,
        "SELECT article_json FROM story_state_region WHERE pool=? AND saved=1 ORDER BY rowid DESC");
}

QList<NewsArticle> LocalNewsStore::readLaterArticles() {
    return articlesFlagged(
        db(), pool_,
        "SELECT article_json FROM story_state_region WHERE pool=? AND read_later=1 ORDER BY rowid DESC");
}

// Reads ids alone, so a stored article that does not decode cannot make this fail.
QSet<QString> LocalNewsStore::readArticleIds() {
    SQLite::Statement select(db(), "SELECT article_id FROM story_state_region WHERE pool=? AND read=1");
    select.bind(1, sqlText(pool_));
    QSet<QString> ids;
    while (select.executeStep())
        ids.insert(columnText(select.getColumn(0)));
    return ids;
}

QList<LocalNewsStore::FollowedEvent> LocalNewsStore::followedEvents() {
    SQLite::Statement select(db(), "SELECT pool,event_id,title,language,followed_at FROM "
                                   "news_followed_events_region WHERE pool=? ORDER BY followed_at DESC");
    select.bind(1, sqlText(pool_));
    QList<FollowedEvent> events;
    while (select.executeStep())
        events.append({.pool = columnText(select.getColumn(0)),
                       .event_id = columnText(select.getColumn(1)),
                       .title = columnText(select.getColumn(2)),
                       .language = columnText(select.getColumn(3)),
                       .followed_at = select.getColumn(4).getInt64()});
    return events;
}

// The row itself is the follow mark: no flag column exists, and unfollowing deletes the row.
bool LocalNewsStore::followsEvent(const QString& eventId) {
    SQLite::Statement select(db(),
                             "SELECT event_id FROM news_followed_events_region WHERE pool=? AND event_id=? "
                             "LIMIT 1");
    select.bind(1, sqlText(pool_));
    select.bind(2, sqlText(eventId));
    return select.executeStep();
}

void LocalNewsStore::setEventFollow(const NewsEvent& event, const QString& language, bool follow) {
    // Deleting an event that is not followed matches no row and is not an error.
    if (!follow) {
        SQLite::Statement remove(db(), "DELETE FROM news_followed_events_region WHERE pool=? AND event_id=?");
        remove.bind(1, sqlText(pool_));
        remove.bind(2, sqlText(event.event_id()));
        remove.exec();
        return;
    }
    // Following an event again replaces its title and language and renews followed_at, which moves
    // it to the front of followedEvents().
    SQLite::Statement insert(db(), "INSERT OR REPLACE INTO news_followed_events_region(pool,event_id,title,"
                                   "language,followed_at) VALUES(?,?,?,?,?)");
    insert.bind(1, sqlText(pool_));
    insert.bind(2, sqlText(event.event_id()));
    insert.bind(3, sqlText(event.title()));
    insert.bind(4, sqlText(language));
    insert.bind(5, static_cast<int64_t>(now()));
    insert.exec();
}

} // namespace halcyra
