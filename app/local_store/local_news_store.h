#pragma once

// The one SQLite connection of the application. Every table operation goes through this class.
//
// Failures are exceptions: std::invalid_argument for arguments outside their fixed set,
// StoreError for a state the store refuses (not open, pool mismatch, unknown schema) and
// SQLite::Exception (a std::runtime_error) for errors reported by SQLite. The store is synchronous:
// every operation takes microseconds, so callers on the UI thread never see its statements
// interleave.
//
// Operations are grouped by the tables they own; each group lives in its own source file
// (local_news_store_<group>.cpp).

#include "main/app_limits.h"

#include <QList>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

namespace SQLite {
class Database;
}

namespace halcyra {

class NewsArticle;
class NewsEvent;

class StoreError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class LocalNewsStore {
  public:
    static constexpr int schemaVersion = 10;
    static constexpr const char* fileName = "halcyra_news.sqlite";
    // How long a statement waits for a lock held by another connection before it fails.
    static constexpr int busyTimeoutMs = 5000;

    // `directory` is the application support directory; it is created by open().
    explicit LocalNewsStore(QString directory);
    ~LocalNewsStore();
    LocalNewsStore(const LocalNewsStore&) = delete;
    LocalNewsStore& operator=(const LocalNewsStore&) = delete;

    // --- lifecycle, schema and settings (local_news_store.cpp) ---
    void open();
    bool isOpen() const { return db_ != nullptr; }
    QString directory() const { return directory_; }
    QString databasePath() const;
    SQLite::Database& db();

    QString pool() const { return pool_; }
    void usePool(const QString& pool);

    std::optional<QString> setting(const QString& key);
    void setSetting(const QString& key, const QString& value);

    void migrateLegacyCnState();

    // Time source of every stored time (milliseconds since the epoch); tests replace it.
    using Clock = std::function<qint64()>;
    void setClock(Clock clock) { clock_ = std::move(clock); }
    qint64 now() const { return clock_(); }

    // --- news index cache (local_news_store_index_cache.cpp) ---
    static constexpr qint64 indexMaxAgeMs = 1'209'600'000;
    static constexpr qint64 indexMaxBodyBytes = limits::storedNewsDocumentBytes;
    static constexpr int indexEntriesPerPool = 160;
    static constexpr qint64 indexBytesPerPool = 12'582'912;
    void cachePage(const QString& cacheKey, const QString& body);
    std::optional<QString> cachedPage(const QString& cacheKey);
    void pruneCachedIndexes();

    // --- usage counters (local_news_store_analytics.cpp) ---
    void recordAnalyticsCount(const QString& name, const QString& day, const QString& regionGroup);

    // --- story state and followed events (local_news_store_story_state.cpp) ---
    // A row of story_state_region.
    struct StoryState {
        QString pool{};
        QString article_id{};
        QString article_json{};
        bool saved = false;
        bool read_later = false;
        bool read = false;
        double progress = 0.0;
    };
    // The values to write; one left out keeps what is stored (0 for a story without a row).
    struct StoryChange {
        std::optional<bool> saved{};
        std::optional<bool> readLater{};
        std::optional<bool> read{};
        std::optional<double> progress{};
    };
    // A row of news_followed_events_region.
    struct FollowedEvent {
        QString pool{};
        QString event_id{};
        QString title{};
        QString language{};
        qint64 followed_at = 0;
    };
    std::optional<StoryState> storyState(const QString& articleId);
    // Rewrites the whole row with the article's current JSON, so the story moves to the top of the
    // saved and read-later lists.
    void updateStory(const NewsArticle& article, const StoryChange& change);
    QList<NewsArticle> savedArticles();     // most recently written first
    QList<NewsArticle> readLaterArticles(); // most recently written first
    QSet<QString> readArticleIds();
    QList<FollowedEvent> followedEvents(); // most recently followed first
    bool followsEvent(const QString& eventId);
    void setEventFollow(const NewsEvent& event, const QString& language, bool follow);

    // --- reader cache (local_news_store_reader_cache.cpp) ---
    static constexpr qsizetype readerMaxBodyUnits =
        limits::storedReaderResultUnits; // a longer body is not kept
    static constexpr int readerRowsPerPool = 100;
    static constexpr qint64 readerBytesPerPool = 31'457'280;
    // Stores the JSON text of an article's reader result (replacing an older one) and evicts the least
    // recently used results beyond the row and byte budget of the pool.
    void cacheReader(const QString& articleId, const QString& canonicalUrl, const QString& body);
    // The stored body when it was stored for this canonical URL; marks it as used.
    std::optional<QString> cachedReader(const QString& articleId, const QString& canonicalUrl);

    // --- translation cache (local_news_store_translation_cache.cpp) ---
    // One finished translation per article and target language in the current pool. Cached
    // translations are never evicted; a stored text is returned even when the article has changed.
    void cacheTranslation(const QString& articleId, const QString& targetLanguage, const QString& text);
    std::optional<QString> cachedTranslation(const QString& articleId, const QString& targetLanguage);

    // --- recommendation signals (local_news_store_recommendation.cpp) ---
    // A row of recommendation_events.
    struct RecommendationEventRow {
        qint64 id = 0;
        QString article_id{};
        QString category{};
        QString source_id{};
        QString tags_json{};
        QString kind{};
        double value = 0.0;
        qint64 occurred_at = 0;
    };
    static constexpr int recommendationEventLimit = 2000;
    static constexpr qint64 recommendationWindowMs = 7'776'000'000; // 90 days
    // Each insert is followed by the trim that keeps the newest recommendationEventLimit rows.
    void recordRecommendationEvent(const NewsArticle& article, const QString& kind, double value);
    void recordRecommendationSearch(const QString& query);
    // Rows of the last 90 days, newest (highest id) first, at most recommendationEventLimit.
    QList<RecommendationEventRow> recommendationEvents();
    void dislikeArticle(const QString& articleId);
    void blockRecommendationSource(const QString& sourceId);
    QSet<QString> dislikedArticles();
    QSet<QString> blockedSources();
    void clearRecommendationData();

  private:
    void pruneIndexCache(const QString& pool, const QString& keepKey);

    QString directory_;
    QString pool_ = QStringLiteral("global");
    std::unique_ptr<SQLite::Database> db_;
    Clock clock_;
};

} // namespace halcyra
