#pragma once

// The only component that talks to the news data server. It fetches feed pages, the events index
// and the search index, admits a document only when it carries the pool and Reader admission marks,
// keeps every admitted document in the store's news index cache, and falls back to that cache (and,
// for the first page of a Simplified Chinese feed, to the bootstrap assets) when the network fails.
//
// Operations that can fail throw (see news_data_error.h); store failures pass through as the
// store's exceptions. Every request is a GET with "Accept: application/json", bounded to
// `requestTimeout` for the whole exchange; only status 200 counts. The repository must outlive the
// tasks it returns (the root owns it for the life of the process). A redirect is a failure, and a body
// larger than limits::newsResponseBytes is refused while it streams in.

#include "news_data/news_article.h"
#include "news_data/news_document.h"
#include "news_data/news_event.h"
#include "news_data/news_page.h"
#include "news_region/news_region.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <chrono>
#include <memory>
#include <optional>

class QNetworkAccessManager;

namespace halcyra {

class LocalNewsStore;

class NewsRepository {
  public:
    static constexpr std::chrono::milliseconds defaultRequestTimeout{8000};
    static constexpr int pageSize = 50;
    static constexpr int searchLimit = 100;

    struct PageResult {
        NewsPage page;
        bool fromCache = false; // from the cache or a bootstrap asset
    };

    // `baseUrl` is the server's origin (no trailing "/"); empty means there is no server and every
    // call works from the cache and the bootstrap assets.
    NewsRepository(LocalNewsStore& store, QString baseUrl,
                   std::chrono::milliseconds requestTimeout = defaultRequestTimeout);
    ~NewsRepository();
    NewsRepository(const NewsRepository&) = delete;
    NewsRepository& operator=(const NewsRepository&) = delete;

    void useRegion(const NewsRegionConfig& config) { region_ = config.region; }
    NewsRegion region() const { return region_; }

    // "all", "follow_ui" or an app locale code.
    QString contentLanguage() const { return contentLanguage_; }
    void setContentLanguage(QString language) { contentLanguage_ = std::move(language); }
    // "global", "china", "japan", "korea", "us", "europe" or "southeast_asia".
    QString contentRegion() const { return contentRegion_; }
    void setContentRegion(QString region) { contentRegion_ = std::move(region); }

    QString effectiveLanguage(const QString& uiLanguage) const;

    // A feed page of a category. Throws NewsUnavailableError("No CDN index or saved index") when no
    // source has it, or the payload check's NewsFormatError for a cached page that fails it.
    //
    // `cursor` is the `next_cursor` of the page before, passed back as it came: the repository marks
    // each cursor with the sequence it continues (the server's feed pages, or the search index that
    // regional pages are cut from), so a sequence goes on where it started even when a regional page
    // fell back to the feed. Callers never read or build cursors.
    QCoro::Task<PageResult> page(QString uiLanguage, QString category, std::optional<QString> cursor = {});

    // The cached first page of a category, or none. Never touches the network.
    std::optional<NewsPage> cachedPage(const QString& uiLanguage, const QString& category);

    // The latest events of the content region. Throws NewsUnavailableError("No authorized event
    // index") when neither the network nor the cache has the index.
    QCoro::Task<QList<NewsEvent>> events(QString uiLanguage);

    // At most 100 stories that contain every word of the query: online in index order, offline
    // (from every cached document of the language) newest first.
    QCoro::Task<QList<NewsArticle>> search(QString uiLanguage, QString query);

    // The page with only the items of the content region.
    NewsPage filterPage(const NewsPage& page) const;

  private:
    QCoro::Task<std::optional<QByteArray>> fetch(QString path);

    LocalNewsStore& store_;
    QString baseUrl_;
    std::chrono::milliseconds requestTimeout_;
    std::unique_ptr<QNetworkAccessManager> network_;
    NewsRegion region_ = NewsRegion::global;
    QString contentLanguage_ = QStringLiteral("all");
    QString contentRegion_ = QStringLiteral("global");
};

} // namespace halcyra
