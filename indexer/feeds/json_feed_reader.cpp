/*
 * Turns a JSON Feed body into a ParsedFeed through simdjson's DOM. readJsonFeed parses the whole
 * text and, if that fails, parses once more what cutAfterLastItem can save; it then reads the
 * feed's own fields and hands each item object to readItem. Lookups go through get and its error
 * code, so an optional field that is missing or of the wrong type reads as absent instead of
 * failing the feed. Only unreadable JSON or a missing items array throws FeedError. The feed's
 * authors are read before the items, because items without their own inherit them.
 */
#include "indexer/feeds/json_feed_reader.h"

#include "indexer/feeds/feed_error.h"
#include "indexer/feeds/feed_html.h"
#include "indexer/feeds/item_fields.h"
#include "indexer/feeds/xml_nodes.h"
#include "reader_extraction/text_whitespace.h"

#include <simdjson.h>

#include <string>

namespace halcyra::indexer {
namespace {

using simdjson::dom::array;
using simdjson::dom::element;
using simdjson::dom::object;

constexpr std::string_view versionPrefixes[] = {"https://jsonfeed.org/version/",
                                                "http://jsonfeed.org/version/"};

// The view points into the parser's memory, so the text is copied into the QString; a missing key
// and a value that is not a string both give an empty one.
QString stringField(const object& json, std::string_view key) {
    std::string_view value;
    return json[key].get(value) == simdjson::SUCCESS
               ? QString::fromUtf8(value.data(), qsizetype(value.size()))
               : QString();
}

// An id as text: JSON Feed ids are strings, but some feeds write numbers.
QString idField(const object& json) {
    const auto field = json["id"];
    if (int64_t number = 0; field.get(number) == simdjson::SUCCESS)
        return QString::number(number);
    // Numbers above the int64 range, such as 18446744073709551615, are read only by this unsigned
    // attempt; a fraction matches neither and ends as an empty id.
    if (uint64_t number = 0; field.get(number) == simdjson::SUCCESS)
        return QString::number(number);
    return clean(stringField(json, "id"));
}

QStringList authorsOf(const object& json) {
    QStringList names;
    if (array authors; json["authors"].get(authors) == simdjson::SUCCESS) {
        for (element author : authors)
            if (object fields; author.get(fields) == simdjson::SUCCESS)
                addAuthor(names, stringField(fields, "name"));
    }
    // The single author is consulted only when the list gave no name, so the two forms are never
    // merged.
    if (object author; names.isEmpty() && json["author"].get(author) == simdjson::SUCCESS)
        addAuthor(names, stringField(author, "name")); // JSON Feed 1.0
    return names;
}

QString imageOf(const object& item, const QUrl& documentUrl) {
    // The keys stand in order of preference; attachments are looked at only when neither gives an
    // address.
    for (const char* key : {"image", "banner_image"})
        if (QString url = resolveLink(stringField(item, key), documentUrl); !url.isEmpty())
            return url;
    if (array attachments; item["attachments"].get(attachments) == simdjson::SUCCESS)
        for (element attachment : attachments)
            if (object fields; attachment.get(fields) == simdjson::SUCCESS &&
                               stringField(fields, "mime_type").trimmed().startsWith(QLatin1String("image/")))
                return resolveLink(stringField(fields, "url"), documentUrl);
    return QString();
}

FeedItem readItem(const object& json, const QStringList& feedAuthors, const QUrl& documentUrl,
                  FeedWarnings& warnings) {
    FeedItem item;
    item.link = resolveLink(stringField(json, "url"), documentUrl);
    if (item.link.isEmpty())
        item.link = resolveLink(stringField(json, "external_url"), documentUrl);
    item.id = idField(json);
    // The link must be settled by now, since it stands in for a missing id.
    if (item.id.isEmpty())
        item.id = item.link;
    item.title = clean(stringField(json, "title"));
    item.published = readDate(stringField(json, "date_published"), warnings);
    item.updated = readDate(stringField(json, "date_modified"), warnings);
    item.summary = textToHtml(stringField(json, "summary").trimmed());
    item.content = stringField(json, "content_html").trimmed();
    // HTML content wins when both forms are given; plain text is escaped, so that the field holds
    // an HTML fragment either way.
    if (item.content.isEmpty())
        item.content = textToHtml(stringField(json, "content_text").trimmed());
    item.base = documentUrl.toString(QUrl::FullyEncoded);
    const QStringList authors = authorsOf(json);
    // An item's own authors replace the feed's; they are not added to them.
    item.author = (authors.isEmpty() ? feedAuthors : authors).join(QLatin1String(", "));
    if (array tags; json["tags"].get(tags) == simdjson::SUCCESS)
        for (element tag : tags)
            if (std::string_view text; tag.get(text) == simdjson::SUCCESS)
                addCategory(item.categories, QString::fromUtf8(text.data(), qsizetype(text.size())));
    item.image = imageOf(json, documentUrl);
    return item;
}

// The text cut after the last complete object of an array inside the root object, with that array and
// the root closed: what a feed cut off inside an item keeps. Nothing when there is no such place.
std::optional<std::string> cutAfterLastItem(std::string_view text) {
    // The brackets open at this point, outermost first: "{[" is an array directly inside the root
    // object.
    std::string open;
    std::size_t cut = std::string_view::npos;
    bool inString = false;
    bool escaped = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Brackets inside strings must not count, and a quote behind a backslash does not end the
        // string.
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            open.push_back(c);
        } else if (c == '}' || c == ']') {
            if (open.empty())
                return std::nullopt;
            open.pop_back();
            // Tested after the pop, so it holds only when the object just closed was an element of
            // such an array, not one nested deeper. For {"items":[{"id":"1"},{"id":"2 the cut
            // falls after the first item, and the second is lost.
            if (c == '}' && open == "{[")
                cut = i + 1;
        }
    }
    if (cut == std::string_view::npos)
        return std::nullopt;
    return std::string(text.substr(0, cut)) + "]}";
}

QString formatOf(const QString& version, FeedWarnings& warnings) {
    for (std::string_view prefix : versionPrefixes) {
        const QLatin1String start(prefix.data(), qsizetype(prefix.size()));
        // What follows the prefix is the version: both "1.1" and "1.1/" give "JSON Feed 1.1".
        if (version.startsWith(start))
            return QStringLiteral("JSON Feed %1").arg(version.sliced(start.size()).remove(QLatin1Char('/')));
    }
    warnings.add(QStringLiteral("json version"),
                 QStringLiteral("the JSON has no JSON Feed version; read as JSON Feed"));
    return QStringLiteral("JSON Feed");
}

} // namespace

// The first character that is not white space decides: a top-level array is refused, and so is
// blank text.
bool looksLikeJson(const QString& text) {
    for (const QChar c : text)
        if (!isWhitespace(c.unicode()))
            return c == u'{';
    return false;
}

ParsedFeed readJsonFeed(const QByteArray& utf8, const QUrl& documentUrl, FeedWarnings& warnings) {
    // Owns the memory that root and the values taken from it point into, so it must outlive them.
    simdjson::dom::parser parser;
    object root;
    if (parser.parse(utf8.constData(), std::size_t(utf8.size())).get(root) != simdjson::SUCCESS) {
        const std::optional<std::string> cut =
            cutAfterLastItem(std::string_view(utf8.constData(), utf8.size()));
        if (!cut || parser.parse(*cut).get(root) != simdjson::SUCCESS)
            throw FeedError(QStringLiteral("the JSON cannot be read"));
        // Root fields that stood after the cut are gone, so a title written behind the items ends
        // up empty.
        warnings.add(QStringLiteral("cut off"),
                     QStringLiteral("the JSON ends early; read up to its last complete item"));
    }
    array items;
    if (root["items"].get(items) != simdjson::SUCCESS)
        throw FeedError(QStringLiteral("not a JSON Feed: no list of items"));
    ParsedFeed feed;
    feed.format = formatOf(stringField(root, "version").trimmed(), warnings);
    feed.title = clean(stringField(root, "title"));
    feed.link = resolveLink(stringField(root, "home_page_url"), documentUrl);
    feed.language = clean(stringField(root, "language"));
    const QStringList feedAuthors = authorsOf(root);
    for (element entry : items) {
        object item;
        if (entry.get(item) != simdjson::SUCCESS) {
            warnings.add(QStringLiteral("json item"),
                         QStringLiteral("an item that is not an object is left out"));
            continue;
        }
        feed.items.push_back(readItem(item, feedAuthors, documentUrl, warnings));
    }
    return feed;
}

} // namespace halcyra::indexer
