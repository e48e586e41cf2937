#include "news_data/news_repository.h"

#include "local_store/local_news_store.h"
#include "main/reply_deadline.h"
#include "news_data/json_fields.h"
#include "news_data/news_data_error.h"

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

// The payload check: the problem of a document that must not be used, or null when it may be.
const char* payloadProblem(const simdjson::dom::object& document, const QString& pool) {
    const auto region = json::field(document, "region");
    if (!region || !region->is_string() || json::textForm(*region) != pool)
        return "News index region mismatch";
    const auto gate = json::field(document, "reader_gate_version");
    const bool admitted = gate && ((gate->is_int64() && gate->get_int64().value_unsafe() == 1) ||
                                   (gate->is_double() && gate->get_double().value_unsafe() == 1.0));
    return admitted ? nullptr : "News index missing Reader admission";
}

// Decodes a document and runs the payload check on it. Throws NewsFormatError (not JSON, or a failed
// check) or NewsTypeError (not an object).
simdjson::dom::object checkPayloadRegion(simdjson::dom::parser& parser, QByteArrayView text,
                                         const QString& pool) {
    const auto document = json::asObject(json::parse(parser, text), "document");
    if (const char* problem = payloadProblem(document, pool))
        throw NewsFormatError(problem);
    return document;
}

NewsPage checkedPage(QByteArrayView text, const QString& pool) {
    simdjson::dom::parser parser;
    return NewsPage::fromJson(checkPayloadRegion(parser, text, pool));
}

NewsPage filtered(const NewsPage& page, const QString& contentRegion) {
    NewsPage::Fields fields = page.fields();
    fields.items.clear();
    for (const NewsArticle& article : page.items())
        if (includesCountry(contentRegion, article))
            fields.items.append(article);
    return NewsPage(std::move(fields));
}

// One page of one category of the content region, cut from the search index.
NewsPage regionalPage(QByteArrayView body, const QString& category, const std::optional<QString>& cursor,
                      const Scope& scope) {
    const NewsPage index = checkedPage(body, scope.pool);
    QList<NewsArticle> kept;
    for (const NewsArticle& article : index.items())
        if (includesCountry(scope.contentRegion, article) && matchesCategory(article, category))
            kept.append(article);
    const qint64 n = kept.size();
    bool isInteger = false;
    const qint64 offset = cursor ? cursor->toLongLong(&isInteger) : 0;
    const qint64 start = std::clamp(isInteger ? offset : 0, qint64(0), n);
    const qint64 end = std::min(start + NewsRepository::pageSize, n);
    NewsPage::Fields fields;
    fields.version = index.version();
    fields.generated_at = index.generated_at();
    fields.items = kept.mid(start, end - start);
    if (end < n)
        fields.next_cursor = QString::number(end);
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

struct DeleteLater {
    void operator()(QObject* object) const { object->deleteLater(); }
};

} // namespace

bool includesCountry(const QString& contentRegion, const NewsArticle& article) {
    static const QHash<QString, QSet<QString>> countries = {
        {QStringLiteral("china"), {QStringLiteral("CN")}},
        {QStringLiteral("japan"), {QStringLiteral("JP")}},
        {QStringLiteral("korea"), {QStringLiteral("KR")}},
        {QStringLiteral("us"), {QStringLiteral("US")}},
        {QStringLiteral("europe"),
         {QStringLiteral("GB"), QStringLiteral("FR"), QStringLiteral("DE"), QStringLiteral("ES"),
          QStringLiteral("IT"), QStringLiteral("NL"), QStringLiteral("BE"), QStringLiteral("CH"),
          QStringLiteral("AT"), QStringLiteral("SE"), QStringLiteral("NO"), QStringLiteral("DK"),
          QStringLiteral("FI"), QStringLiteral("IE"), QStringLiteral("PT"), QStringLiteral("PL")}},
        {QStringLiteral("southeast_asia"),
         {QStringLiteral("TH"), QStringLiteral("VN"), QStringLiteral("SG"), QStringLiteral("MY"),
          QStringLiteral("ID"), QStringLiteral("PH"), QStringLiteral("KH"), QStringLiteral("LA"),
          QStringLiteral("MM")}},
    };
    const auto region = countries.constFind(contentRegion);
    if (region == countries.cend())
        return true;
    return article.country_or_region() && region->contains(*article.country_or_region());
}

bool matchesCategory(const NewsArticle& article, const QString& category) {
    static const QSet<QString> discoverRoles = {
        QStringLiteral("LIFESTYLE_MEDIA"),  QStringLiteral("GAMING_MEDIA"), QStringLiteral("CULTURE_MEDIA"),
        QStringLiteral("SCIENCE_MEDIA"),    QStringLiteral("TECH_BLOG"),    QStringLiteral("EDITORIAL_BLOG"),
        QStringLiteral("COMMUNITY_CURATED")};
    const bool lifestyle = article.source_role() == QStringLiteral("LIFESTYLE_MEDIA");
    if (category == QStringLiteral("latest") || category == QStringLiteral("top"))
        return true;
    if (category == QStringLiteral("lifestyle"))
        return lifestyle;
    if (category == QStringLiteral("discover"))
        return discoverRoles.contains(article.source_role());
    if (category == QStringLiteral("culture"))
        return article.category() == QStringLiteral("culture") || lifestyle;
    return article.category() == category;
}

NewsRepository::NewsRepository(LocalNewsStore& store, QString baseUrl,
                               std::chrono::milliseconds requestTimeout)
    : store_(store), baseUrl_(std::move(baseUrl)), requestTimeout_(requestTimeout),
      network_(std::make_unique<QNetworkAccessManager>()) {
    while (baseUrl_.endsWith(u'/'))
        baseUrl_.chop(1);
}

NewsRepository::~NewsRepository() = default;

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
    const std::unique_ptr<QNetworkReply, DeleteLater> reply(network_->get(request));
    // An answer that comes after the limit is never read.
    const ReplyDeadline deadline(reply.get(), requestTimeout_);
    co_await reply.get();
    if (reply->error() != QNetworkReply::NoError ||
        reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() != 200)
        co_return std::nullopt;
    co_return reply->readAll();
}

QCoro::Task<NewsRepository::PageResult> NewsRepository::page(QString uiLanguage, QString category,
                                                             std::optional<QString> cursor) {
    const Scope scope{NewsRegionValue::pool(region_), effectiveLanguage(uiLanguage), contentRegion_};
    if (scope.regional()) {
        // A regional page is cut from the search index of the language, whatever the category.
        const QString path = documentPath(scope, QStringLiteral("search"), QStringLiteral("latest"));
        if (const auto body = co_await fetch(path)) {
            try {
                NewsPage page = regionalPage(*body, category, cursor, scope);
                store_.cachePage(scope.searchKey(), QString::fromUtf8(*body));
                co_return PageResult{std::move(page), false};
            } catch (const std::exception&) {
            }
        }
        if (const auto cached = store_.cachedPage(scope.searchKey()))
            co_return PageResult{regionalPage(cached->toUtf8(), category, cursor, scope), true};
    }

    const QString file = cursor ? category + u'-' + *cursor : category;
    if (const auto body = co_await fetch(documentPath(scope, QStringLiteral("feeds"), file))) {
        try {
            const NewsPage page = checkedPage(*body, scope.pool);
            store_.cachePage(scope.feedKey(file), QString::fromUtf8(*body));
            co_return PageResult{filtered(page, scope.contentRegion), false};
        } catch (const std::exception&) {
        }
    }
    if (const auto cached = store_.cachedPage(scope.feedKey(file)))
        co_return PageResult{filtered(checkedPage(cached->toUtf8(), scope.pool), scope.contentRegion), true};
    if (!cursor && scope.lang == QStringLiteral("zh-Hans"))
        if (const auto bootstrap = bootstrapPage(category))
            co_return PageResult{filtered(*bootstrap, scope.contentRegion), true};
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
        return filtered(checkedPage(cached->toUtf8(), scope.pool), scope.contentRegion);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

QCoro::Task<QList<NewsEvent>> NewsRepository::events(QString uiLanguage) {
    const Scope scope{NewsRegionValue::pool(region_), effectiveLanguage(uiLanguage), contentRegion_};
    std::optional<QByteArray> body;
    if (auto fetched =
            co_await fetch(documentPath(scope, QStringLiteral("events"), QStringLiteral("latest")))) {
        simdjson::dom::parser parser;
        try {
            checkPayloadRegion(parser, *fetched, scope.pool);
            body = std::move(fetched);
        } catch (const std::exception&) {
        }
        if (body) {
            try {
                store_.cachePage(scope.eventsKey(), QString::fromUtf8(*body));
            } catch (const std::exception&) {
            }
        }
    }
    // Always looked up, so that a stale entry is removed.
    const auto cached = store_.cachedPage(scope.eventsKey());
    if (!body && cached)
        body = cached->toUtf8();
    if (!body)
        throw NewsUnavailableError(noEventsError);

    simdjson::dom::parser parser;
    const auto document = checkPayloadRegion(parser, *body, scope.pool);
    const QDateTime now = QDateTime::currentDateTimeUtc();
    QList<NewsEvent> events;
    for (const auto element : json::requiredArray(document, "events")) {
        NewsEvent event = NewsEvent::fromJson(json::asObject(element, "events"), now);
        const bool admitted =
            std::any_of(event.nodes().begin(), event.nodes().end(), [&](const EventNode& node) {
                return std::any_of(
                    node.sources().begin(), node.sources().end(),
                    [&](const NewsArticle& source) { return includesCountry(scope.contentRegion, source); });
            });
        if (admitted)
            events.append(std::move(event));
    }
    co_return events;
}

QCoro::Task<QList<NewsArticle>> NewsRepository::search(QString uiLanguage, QString query) {
    const Scope scope{NewsRegionValue::pool(region_), effectiveLanguage(uiLanguage), contentRegion_};
    const QStringList words = searchWords(query);
    if (words.isEmpty())
        co_return QList<NewsArticle>();

    if (const auto body =
            co_await fetch(documentPath(scope, QStringLiteral("search"), QStringLiteral("latest")))) {
        try {
            const NewsPage index = checkedPage(*body, scope.pool);
            store_.cachePage(scope.searchKey(), QString::fromUtf8(*body));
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
    const OfflineSearch offline = co_await QtConcurrent::run(searchCachedBodies, bodies, words, scope);
    if (offline.error)
        std::rethrow_exception(offline.error);
    co_return offline.articles;
}

} // namespace halcyra
