/*
 * Turns stories and events into a list of paths with compact JSON bodies, and reads such a list
 * back the way the client does. buildDocuments filters the stories once, then runs addLanguage for
 * "all" and for each language found; that orders the stories and hands them to the feed, search
 * and events writers, which append to one shared vector. checkDocuments needs nothing from the
 * building but the finished list, so it can compare each cursor with the paths really present.
 * Nothing here touches the disk.
 */
#include "indexer/publish/document_tree.h"

#include "indexer/publish/story_order.h"
#include "main/app_limits.h"
#include "news_data/iso_date_time.h"
#include "news_data/news_category.h"
#include "news_data/news_document.h"

#include <QRegularExpression>
#include <QSet>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <exception>
#include <optional>
#include <stdexcept>

namespace halcyra::indexer {

namespace {

using Json = nlohmann::ordered_json;

// Goes into both the paths and the "region" of the header, and checkDocuments hands it to the
// decoders. The address patterns below spell out "news/global", so they have to change together
// with it.
const QString pool = QStringLiteral("global");
const QString allLanguages = QStringLiteral("all");

// A language becomes a folder name in the path, so "/" and "." must not pass: "pt-BR" matches,
// while "", "en-" and "../x" do not.
bool isLanguageCode(const QString& language) {
    static const QRegularExpression code(QStringLiteral("^[A-Za-z0-9]+(-[A-Za-z0-9]+)*$"));
    return code.match(language).hasMatch();
}

// "-" is excluded because it separates category, generation and page number in the file names, as
// in "world-g17-2".
bool isGenerationName(const QString& generation) {
    static const QRegularExpression name(QStringLiteral("^[A-Za-z0-9_]+$"));
    return name.match(generation).hasMatch();
}

// The header every document starts with; the page or events list follows.
Json header(const DocumentOptions& options) {
    return Json{{"region", pool.toStdString()},
                {"reader_gate_version", 1},
                {"version", options.generation.toStdString()},
                {"generated_at", formatUtcTimestamp(options.now).toStdString()}};
}

// The size counts of the search and events indexes measure this same dump() form; indented output
// here would make the bodies larger than counted.
QByteArray bytes(const Json& document) {
    return QByteArray::fromStdString(document.dump());
}

QString documentPath(const QString& kind, const QString& language, const QString& file) {
    return QStringLiteral("news/%1/%2/%3/%4.json").arg(pool, kind, language, file);
}

// The pages of one category, the first one even when there is no story.
void addFeed(std::vector<Document>& out, const QString& language, const QString& category,
             const std::vector<NewsArticle>& stories, const DocumentOptions& options) {
    // buildDocuments has already refused a page size below 1, which would divide by zero or wrap
    // to a huge number here.
    const std::size_t size = std::size_t(options.pageSize);
    // Rounds up: 120 stories at 50 a page give (120 + 49) / 50 = 3 pages. No stories give 49 / 50
    // = 0, which is raised to 1.
    const std::size_t pages = std::max<std::size_t>(1, (stories.size() + size - 1) / size);
    for (std::size_t page = 0; page < pages; ++page) {
        Json document = header(options);
        const bool last = page + 1 == pages;
        // `page` counts from 0 but the addresses count from 1, so the page after index 0 is number
        // 2 and its cursor is "g17-2". The cursor must equal the end of that page's file name
        // below.
        if (last)
            document["next_cursor"] = nullptr;
        else
            document["next_cursor"] =
                QStringLiteral("%1-%2").arg(options.generation).arg(page + 2).toStdString();
        // ordered_json keeps its members in a vector, so adding another key to the document while
        // this reference is in use could leave it dangling; next_cursor has to be set first.
        Json& items = document["items"] = Json::array();
        const std::size_t end = std::min(stories.size(), (page + 1) * size);
        for (std::size_t i = page * size; i < end; ++i)
            items.push_back(stories[i].toJson());
        // The first page has a fixed address that each publication fills anew; index 1 becomes
        // "world-g17-2".
        const QString file =
            page == 0 ? category : QStringLiteral("%1-%2-%3").arg(category, options.generation).arg(page + 1);
        out.push_back({documentPath(QStringLiteral("feeds"), language, file), bytes(document)});
    }
}

// The newest stories that keep the index within what the client's cache keeps. The document is written
// compactly, so each item adds its own text and a comma.
void addSearchIndex(std::vector<Document>& out, const QString& language,
                    const std::vector<NewsArticle>& newest, const DocumentOptions& options) {
    Json document = header(options);
    document["next_cursor"] = nullptr;
    Json& items = document["items"] = Json::array();
    // Measured with the empty list in place, so the header and the brackets are already counted.
    qint64 size = qint64(document.dump().size());
    for (const NewsArticle& story : newest) {
        Json item = story.toJson();
        // The first item has no comma before it: items of 100 and 200 bytes add 100 and then 201.
        const qint64 itemSize = qint64(item.dump().size()) + (items.empty() ? 0 : 1);
        // Stops at the first story that does not fit instead of trying smaller, older ones, so the
        // index is an unbroken run of the newest stories.
        if (size + itemSize > halcyra::limits::storedNewsDocumentBytes)
            break;
        size += itemSize;
        items.push_back(std::move(item));
    }
    out.push_back(
        {documentPath(QStringLiteral("search"), language, QStringLiteral("latest")), bytes(document)});
}

void addEventsIndex(std::vector<Document>& out, const QString& language,
                    const std::vector<EventRecord>& events, const DocumentOptions& options) {
    Json document = header(options);
    Json& list = document["events"] = Json::array();
    qint64 size = qint64(document.dump().size());
    for (const EventRecord& event : events) {
        // Skipped before the size is counted, so events of other languages take no room from this
        // index.
        if (language != allLanguages && event.language != language)
            continue;
        const qint64 eventSize = qint64(event.json.dump().size()) + (list.empty() ? 0 : 1);
        if (size + eventSize > halcyra::limits::storedNewsDocumentBytes)
            break;
        size += eventSize;
        list.push_back(event.json);
    }
    out.push_back(
        {documentPath(QStringLiteral("events"), language, QStringLiteral("latest")), bytes(document)});
}

void addLanguage(std::vector<Document>& out, const QString& language, const std::vector<NewsArticle>& stories,
                 const std::vector<EventRecord>& events, const DocumentOptions& options) {
    const std::vector<NewsArticle> newest = latestOrder(stories);
    for (const QString& category : NewsCategory::all()) {
        // The top feed draws on all stories of the language, whatever their category, and has an
        // order of its own.
        if (category == NewsCategory::top) {
            addFeed(out, language, category, topOrder(stories, options.now), options);
            continue;
        }
        std::vector<NewsArticle> ofCategory;
        // copy_if keeps the order of `newest`, so the category's stories need no sorting of their
        // own.
        std::copy_if(newest.begin(), newest.end(), std::back_inserter(ofCategory),
                     [&](const NewsArticle& story) { return story.category() == category; });
        addFeed(out, language, category, ofCategory, options);
    }
    addFeed(out, language, NewsCategory::latest, newest, options);
    addSearchIndex(out, language, newest, options);
    addEventsIndex(out, language, events, options);
}

// "news/global/feeds/{lang}/{file}.json" split into its language and file, or nothing for another path.
struct FeedAddress {
    QString language;
    QString file;
};

// The file part still holds the generation and page number:
// "news/global/feeds/en/world-g17-2.json" gives "en" and "world-g17-2".
std::optional<FeedAddress> feedAddress(const QString& path) {
    static const QRegularExpression feed(QStringLiteral("^news/global/feeds/([^/]+)/([^/]+)\\.json$"));
    const QRegularExpressionMatch match = feed.match(path);
    if (!match.hasMatch())
        return std::nullopt;
    return FeedAddress{match.captured(1), match.captured(2)};
}

[[noreturn]] void refuse(const Document& document, const QString& reason) {
    throw std::runtime_error(QStringLiteral("%1: %2").arg(document.path, reason).toStdString());
}

} // namespace

std::vector<Document> buildDocuments(const std::vector<NewsArticle>& stories, const DocumentOptions& options,
                                     const std::vector<EventRecord>& events) {
    if (!isGenerationName(options.generation))
        throw std::invalid_argument("the generation must be letters, digits and \"_\": \"" +
                                    options.generation.toStdString() + "\"");
    if (options.pageSize < 1)
        throw std::invalid_argument("the page size must be at least 1");
    std::vector<NewsArticle> ready;
    std::copy_if(stories.begin(), stories.end(), std::back_inserter(ready),
                 [](const NewsArticle& story) { return story.reader_ready(); });

    QStringList languages;
    // A story whose language is literally "all" must not add a language, or the paths of the "all"
    // set would be written twice.
    for (const NewsArticle& story : ready)
        if (isLanguageCode(story.language()) && story.language() != allLanguages &&
            !languages.contains(story.language()))
            languages.append(story.language());
    // Sorted so that the order of the documents does not depend on which language came first among
    // the stories.
    languages.sort();

    std::vector<Document> out;
    addLanguage(out, allLanguages, ready, events, options);
    for (const QString& language : languages) {
        std::vector<NewsArticle> ofLanguage;
        std::copy_if(ready.begin(), ready.end(), std::back_inserter(ofLanguage),
                     [&](const NewsArticle& story) { return story.language() == language; });
        addLanguage(out, language, ofLanguage, events, options);
    }
    return out;
}

void checkDocuments(const std::vector<Document>& documents) {
    QSet<QString> paths;
    // All paths are gathered before any check, because a next page comes later in the list than
    // the page that names it.
    for (const Document& document : documents)
        paths.insert(document.path);
    static const QRegularExpression indexPath(
        QStringLiteral("^news/global/(search|events)/[^/]+/latest\\.json$"));
    for (const Document& document : documents) {
        if (document.body.size() > halcyra::limits::newsResponseBytes)
            refuse(document, QStringLiteral("%1 bytes, more than the %2 the client reads")
                                 .arg(document.body.size())
                                 .arg(halcyra::limits::newsResponseBytes));
        const std::optional<FeedAddress> feed = feedAddress(document.path);
        const QRegularExpressionMatch index = indexPath.match(document.path);
        if (!feed && !index.hasMatch())
            refuse(document, QStringLiteral("not an address the client reads"));
        // Stays empty for an events index. A search index does fill it, but is left out of the
        // cursor check below because it has no feed address.
        std::optional<NewsPage> page;
        try {
            if (index.hasMatch() && index.captured(1) == QLatin1String("events"))
                decodeEvents(document.body, pool, pool);
            else
                page = checkedPage(document.body, pool);
        } catch (const std::exception& e) {
            refuse(document, QString::fromUtf8(e.what()));
        }
        if (!feed || !page || !page->next_cursor())
            continue;
        // The client asks for the category's file with "-" and the cursor.
        const QString category = feed->file.section(u'-', 0, 0);
        // From the file "world-g17-2" with the cursor "g17-3" this makes "world-g17-3.json".
        // Taking the text before the first "-" works only while no category name contains one.
        const QString next = QStringLiteral("news/global/feeds/%1/%2-%3.json")
                                 .arg(feed->language, category, *page->next_cursor());
        if (!paths.contains(next))
            refuse(document, QStringLiteral("its next page %1 is not published").arg(next));
    }
}

} // namespace halcyra::indexer
