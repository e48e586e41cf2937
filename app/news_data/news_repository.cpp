#include "news_data/news_repository.h"

#include "local_store/local_news_store.h"
#include "main/app_limits.h"
#include "main/bounded_reply_body.h"
#include "main/reply_deadline.h"
#include "main/reply_deleter.h"
#include "main/trusted_certificate.h"
#include "news_data/json_fields.h"
#include "news_data/news_data_error.h"
#include "news_data/news_document.h"

#include <QCoro/QCoroFuture>
#include <QCoro/QCoroNetworkReply>
#include <QFile>
#include <QHash>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSet>
#include <QTimer>
#include <QUrl>
#include <QtConcurrent>
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <algorithm>
#include <exception>

namespace halcyra {

namespace {

constexpr const char* noPageError = "No CDN index or saved index";
constexpr const char* noEventsError = "No authorized event index";
const QString bootstrapFolder = QStringLiteral(":/assets/bootstrap/cn/zh-Hans/");

// What one call works with, taken when the call starts: a later change of the settings takes effect
// at the next call.
struct Scope {
    QString pool;
    QString lang;
    QString contentRegion;

    bool regional() const { return contentRegion != QStringLiteral("global"); }
    QString searchKey() const { return pool + u'/' + lang + QStringLiteral("/search"); }
    QString feedKey(const QString& file) const { return pool + u'/' + lang + u'/' + file; }
    QString eventsKey() const { return pool + QStringLiteral("/events/") + lang + QStringLiteral("/latest"); }
};

QString segment(const QString& text) {
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

QString documentPath(const Scope& scope, const QString& kind, const QString& file) {
    return QStringLiteral("/news/") + segment(scope.pool) + u'/' + kind + u'/' + segment(scope.lang) + u'/' +
           segment(file) + QStringLiteral(".json");
}

NewsPage filtered(const NewsPage& page, const QString& contentRegion) {
    NewsPage::Fields fields = page.fields();
    fields.items.clear();
    for (const NewsArticle& article : page.items())
        if (includesCountry(contentRegion, article))
            fields.items.append(article);
    return NewsPage(std::move(fields));
}

// The cursors handed out say which sequence they continue: a page of the server's feed ("feed:" and the
// server's own cursor) or an offset into the search index of a regional feed ("index:" and a number).
// A regional feed that falls back to the category feed thus goes on with the feed, and an offset is
// never fetched as a feed page.
const QString feedCursorPrefix = QStringLiteral("feed:");
const QString indexCursorPrefix = QStringLiteral("index:");

struct Cursor {
    enum class Kind { none, feedPage, indexOffset };
    Kind kind = Kind::none;
    QString value;
};

Cursor readCursor(const std::optional<QString>& text, const Scope& scope) {
    if (!text)
        return {};
    if (text->startsWith(feedCursorPrefix))
        return {Cursor::Kind::feedPage, text->mid(feedCursorPrefix.size())};
    if (text->startsWith(indexCursorPrefix))
        return {Cursor::Kind::indexOffset, text->mid(indexCursorPrefix.size())};
    // A cursor made elsewhere: the kind the content region pages by.
    return {scope.regional() ? Cursor::Kind::indexOffset : Cursor::Kind::feedPage, *text};
}

// A feed page as callers see it: items of the content region, the next cursor marked as a feed's.
NewsPage feedPage(const NewsPage& page, const QString& contentRegion) {
    NewsPage::Fields fields = filtered(page, contentRegion).fields();
    if (fields.next_cursor)
        fields.next_cursor = feedCursorPrefix + *fields.next_cursor;
    return NewsPage(std::move(fields));
}

// One page of one category of the content region, cut from the search index. `offset` is the value of
// an index cursor; none, or one that is not an integer, starts at the first story.
NewsPage regionalPage(QByteArrayView body, const QString& category, const std::optional<QString>& offsetText,
                      const Scope& scope) {
    const NewsPage index = checkedPage(body, scope.pool);
    QList<NewsArticle> kept;
    for (const NewsArticle& article : index.items())
        if (includesCountry(scope.contentRegion, article) && matchesCategory(article, category))
            kept.append(article);
    const qint64 n = kept.size();
    bool isInteger = false;
    const qint64 offset = offsetText ? offsetText->toLongLong(&isInteger) : 0;
    const qint64 start = std::clamp(isInteger ? offset : 0, qint64(0), n);
    const qint64 end = std::min(start + NewsRepository::pageSize, n);
    NewsPage::Fields fields;
    fields.version = index.version();
    fields.generated_at = index.generated_at();
    fields.items = kept.mid(start, end - start);
    if (end < n)
        fields.next_cursor = indexCursorPrefix + QString::number(end);
    return NewsPage(std::move(fields));
}

std::optional<NewsPage> bootstrapPage(const QString& category) {
    QFile file(bootstrapFolder + category + QStringLiteral(".json"));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    try {
        return NewsPage::fromJson(file.readAll());
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

QStringList searchWords(const QString& query) {
    return query.toLower().simplified().split(u' ', Qt::SkipEmptyParts);
}

bool containsWords(const NewsArticle& article, const QStringList& words) {
    const QString text = (article.title() + u' ' + article.summary()).toLower();
    return std::all_of(words.begin(), words.end(), [&](const QString& word) { return text.contains(word); });
}

struct OfflineSearch {
    QList<NewsArticle> articles;
    std::exception_ptr error;
};

// Runs on a worker with copied inputs: every cached document of the language, deduplicated by
// article id (the first occurrence decides), newest first.
OfflineSearch searchCachedBodies(const QList<QByteArray>& bodies, const QStringList& words,
                                 const Scope& scope) {
    OfflineSearch result;
    try {
        simdjson::dom::parser parser;
        QSet<QString> seen;
        for (const QByteArray& body : bodies) {
            simdjson::dom::element root;
            if (parser.parse(body.constData(), size_t(body.size())).get(root))
                continue;
            const auto document = json::asObject(root, "cached document");
            if (payloadProblem(document, scope.pool))
                continue;
            const NewsPage page = NewsPage::fromJson(document);
            for (const NewsArticle& article : page.items()) {
                if (seen.contains(article.article_id()))
                    continue;
                seen.insert(article.article_id());
                if (includesCountry(scope.contentRegion, article) && containsWords(article, words))
                    result.articles.append(article);
            }
        }
        std::stable_sort(
            result.articles.begin(), result.articles.end(),
            [](const NewsArticle& a, const NewsArticle& b) { return a.published_at() > b.published_at(); });
        result.articles =
            result.articles.first(std::min<qsizetype>(result.articles.size(), NewsRepository::searchLimit));
    } catch (...) {
        result.error = std::current_exception();
    }
    return result;
}

QString escapeLike(QString text) {
    return text.replace(u'\\', QStringLiteral("\\\\"))
        .replace(u'%', QStringLiteral("\\%"))
        .replace(u'_', QStringLiteral("\\_"));
}

// Every cached body whose key lies under {pool}/{lang}/, without an age check.
QList<QByteArray> cachedBodiesOfLanguage(LocalNewsStore& store, const Scope& scope) {
    SQLite::Statement select(store.db(), "SELECT body FROM news_index WHERE cache_key LIKE ? ESCAPE '\\'");
    select.bind(
        1, (escapeLike(scope.pool) + u'/' + escapeLike(scope.lang) + QStringLiteral("/%")).toStdString());
    QList<QByteArray> bodies;
    while (select.executeStep()) {
        const SQLite::Column body = select.getColumn(0);
        bodies.append(QByteArray(static_cast<const char*>(body.getBlob()), body.getBytes()));
    }
    return bodies;
}

// Stores a fetched document unless it is larger than the cache keeps: such a body is not converted for
// nothing. (A document that passed the JSON parser is valid UTF-8, so its size is the stored size.)
void cacheDocument(LocalNewsStore& store, const QString& key, const QByteArray& body) {
    if (body.size() > LocalNewsStore::indexMaxBodyBytes)
        return;
    store.cachePage(key, QString::fromUtf8(body));
}

} // namespace

NewsRepository::NewsRepository(LocalNewsStore& store, QString baseUrl,
                               std::chrono::milliseconds requestTimeout)
    : store_(store), baseUrl_(std::move(baseUrl)), requestTimeout_(requestTimeout),
      network_(std::make_unique<QNetworkAccessManager>()) {
    TrustedCertificate::applyTo(*network_);
    while (baseUrl_.endsWith(u'/'))
        baseUrl_.chop(1);
}

// Requests still running end now, with nothing: the flows awaiting them finish while the repository
// is still whole (and find their screens gone: screens never outlive the repository).
NewsRepository::~NewsRepository() {
    abortReplies(*network_);
}

QString NewsRepository::effectiveLanguage(const QString& uiLanguage) const {
    return contentLanguage_ == QStringLiteral("follow_ui") ? uiLanguage : contentLanguage_;
}

NewsPage NewsRepository::filterPage(const NewsPage& page) const {
    return filtered(page, contentRegion_);
}

QCoro::Task<std::optional<QByteArray>> NewsRepository::fetch(QString path) {
    if (baseUrl_.isEmpty())
        co_return std::nullopt;
    QNetworkRequest request(QUrl(baseUrl_ + path));
    request.setRawHeader("Accept", "application/json");
    // Only a 200 counts: a redirect is a failure, not a way to another address.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    const OwnedReply reply(network_->get(request));
    BoundedReplyBody body(reply.get(), limits::newsResponseBytes);
    // An answer that comes after the limit is never read.
    const ReplyDeadline deadline(reply.get(), requestTimeout_);
    QNetworkReply* const finishing = reply.get();
    co_await finishing;
    if (body.exceeded() || reply->error() != QNetworkReply::NoError ||
        reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() != 200)
        co_return std::nullopt;
    co_return body.take();
}

QCoro::Task<NewsRepository::PageResult> NewsRepository::page(QString uiLanguage, QString category,
                                                             std::optional<QString> cursor) {
    const Scope scope{NewsRegionValue::pool(region_), effectiveLanguage(uiLanguage), contentRegion_};
    const Cursor next = readCursor(cursor, scope);
    if (scope.regional() && next.kind != Cursor::Kind::feedPage) {
        // A regional page is cut from the search index of the language, whatever the category.
        const std::optional<QString> offset =
            next.kind == Cursor::Kind::indexOffset ? std::optional(next.value) : std::nullopt;
        const QString path = documentPath(scope, QStringLiteral("search"), QStringLiteral("latest"));
        auto fetching = fetch(path);
        if (const auto body = co_await std::move(fetching)) {
            try {
                NewsPage page = regionalPage(*body, category, offset, scope);
                cacheDocument(store_, scope.searchKey(), *body);
                co_return PageResult{std::move(page), false};
            } catch (const std::exception&) {
            }
        }
        if (const auto cached = store_.cachedPage(scope.searchKey()))
            co_return PageResult{regionalPage(cached->toUtf8(), category, offset, scope), true};
    }
    // An offset into the search index has no page in the category feed.
    if (next.kind == Cursor::Kind::indexOffset)
        throw NewsUnavailableError(noPageError);

    const QString file = next.kind == Cursor::Kind::feedPage ? category + u'-' + next.value : category;
    auto fetching = fetch(documentPath(scope, QStringLiteral("feeds"), file));
    if (const auto body = co_await std::move(fetching)) {
        try {
            const NewsPage page = checkedPage(*body, scope.pool);
            cacheDocument(store_, scope.feedKey(file), *body);
            co_return PageResult{feedPage(page, scope.contentRegion), false};
        } catch (const std::exception&) {
        }
    }
    if (const auto cached = store_.cachedPage(scope.feedKey(file)))
        co_return PageResult{feedPage(checkedPage(cached->toUtf8(), scope.pool), scope.contentRegion), true};
    if (next.kind == Cursor::Kind::none && scope.lang == QStringLiteral("zh-Hans"))
        if (const auto bootstrap = bootstrapPage(category))
            co_return PageResult{feedPage(*bootstrap, scope.contentRegion), true};
    throw NewsUnavailableError(noPageError);
}

std::optional<NewsPage> NewsRepository::cachedPage(const QString& uiLanguage, const QString& category) {
    const Scope scope{NewsRegionValue::pool(region_), effectiveLanguage(uiLanguage), contentRegion_};
    if (scope.regional()) {
        if (const auto cached = store_.cachedPage(scope.searchKey())) {
            try {
                return regionalPage(cached->toUtf8(), category, std::nullopt, scope);
            } catch (const std::exception&) {
            }
        }
    }
    const auto cached = store_.cachedPage(scope.feedKey(category));
    if (!cached)
        return std::nullopt;
    try {
        return feedPage(checkedPage(cached->toUtf8(), scope.pool), scope.contentRegion);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

QCoro::Task<QList<NewsEvent>> NewsRepository::events(QString uiLanguage) {
    const Scope scope{NewsRegionValue::pool(region_), effectiveLanguage(uiLanguage), contentRegion_};
    // A fresh index is decoded whole before it may replace the cached one: a copy with an event that
    // does not decode must not push out a good one.
    std::optional<QList<NewsEvent>> fresh;
    std::exception_ptr freshFailure;
    auto fetching = fetch(documentPath(scope, QStringLiteral("events"), QStringLiteral("latest")));
    if (const auto fetched = co_await std::move(fetching)) {
        simdjson::dom::parser parser;
        try {
            checkPayloadRegion(parser, *fetched, scope.pool);
            try {
                fresh = decodeEvents(*fetched, scope.pool, scope.contentRegion);
            } catch (const std::exception&) {
                freshFailure = std::current_exception();
            }
        } catch (const std::exception&) {
            // Not an admitted index: as if nothing had been fetched.
        }
        if (fresh) {
            try {
                cacheDocument(store_, scope.eventsKey(), *fetched);
            } catch (const std::exception&) {
            }
        }
    }
    // Always looked up, so that a stale entry is removed.
    const auto cached = store_.cachedPage(scope.eventsKey());
    if (fresh)
        co_return std::move(*fresh);
    if (cached)
        co_return decodeEvents(cached->toUtf8(), scope.pool, scope.contentRegion);
    if (freshFailure)
        std::rethrow_exception(freshFailure);
    throw NewsUnavailableError(noEventsError);
}

QCoro::Task<QList<NewsArticle>> NewsRepository::search(QString uiLanguage, QString query) {
    const Scope scope{NewsRegionValue::pool(region_), effectiveLanguage(uiLanguage), contentRegion_};
    const QStringList words = searchWords(query);
    if (words.isEmpty())
        co_return QList<NewsArticle>();

    auto fetching = fetch(documentPath(scope, QStringLiteral("search"), QStringLiteral("latest")));
    if (const auto body = co_await std::move(fetching)) {
        try {
            const NewsPage index = checkedPage(*body, scope.pool);
            cacheDocument(store_, scope.searchKey(), *body);
            QList<NewsArticle> found;
            for (const NewsArticle& article : index.items()) {
                if (found.size() == searchLimit)
                    break;
                if (includesCountry(scope.contentRegion, article) && containsWords(article, words))
                    found.append(article);
            }
            co_return found;
        } catch (const std::exception&) {
        }
    }

    const QList<QByteArray> bodies = cachedBodiesOfLanguage(store_, scope);
    auto searching = QtConcurrent::run(searchCachedBodies, bodies, words, scope);
    const OfflineSearch offline = co_await std::move(searching);
    if (offline.error)
        std::rethrow_exception(offline.error);
    co_return offline.articles;
}

} // namespace halcyra
