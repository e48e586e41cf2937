/*
 * Turns OPML bytes into sources and notes for the user. importOpml() decodes the bytes, parses
 * them and has Reader walk the body: readOutlines() descends through the folders, handing the
 * category down, and gives each outline with an address to readFeed(). Reader keeps the addresses
 * and ids seen across the whole document, so duplicates are found between folders too. An unusable
 * address costs only that feed and leaves a note, while a root other than opml throws FeedError.
 */
#include "indexer/sources/opml_import.h"

#include "indexer/feeds/decode_feed_text.h"
#include "indexer/feeds/feed_error.h"
#include "indexer/feeds/xml_feed_document.h"
#include "news_data/news_category.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>

#include <cstring>

namespace halcyra::indexer {
namespace {

// Takes null and any kind of node; text and comments between elements fail the type test. Unlike
// in attribute(), case matters here.
bool named(const xmlNode* node, const char* name) {
    return node && node->type == XML_ELEMENT_NODE && node->name &&
           std::strcmp(reinterpret_cast<const char*>(node->name), name) == 0;
}

// An attribute whatever the case of its name (exporters write xmlUrl, xmlurl and XMLURL); empty when absent.
QString attribute(const xmlNode* node, const char* name) {
    for (const xmlAttr* attr = node->properties; attr; attr = attr->next) {
        if (!attr->name || qstricmp(reinterpret_cast<const char*>(attr->name), name) != 0)
            continue;
        // The string is a copy that has to be freed here. It can be null for an attribute without
        // a value, which fromUtf8() turns into an empty text.
        xmlChar* value = xmlNodeListGetString(node->doc, attr->children, 1);
        const QString text = QString::fromUtf8(reinterpret_cast<const char*>(value)).trimmed();
        xmlFree(value);
        return text;
    }
    return {};
}

// Besides the scheme, a host is required, and an address that carries a user name or password does
// not pass.
bool isWebAddress(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !url.host().isEmpty() && url.userInfo().isEmpty();
}

// The language as the sources file writes it ("EN_us" gives "en-US"); empty when it is no language code.
QString languageCode(const QString& language) {
    static const QRegularExpression code(QStringLiteral("^[a-z]{2,3}(-[A-Za-z0-9]{1,8})*$"));
    static const QRegularExpression separator(QStringLiteral("[-_]"));
    // Splitting an empty text still gives one part, so front() is valid; the pattern then rejects
    // it.
    QStringList parts = language.split(separator);
    parts.front() = parts.front().toLower();
    for (qsizetype index = 1; index < parts.size(); ++index) {
        // Counted from the second part on, so "zh_hans_cn" gives "zh-hans-CN".
        if (parts[index].size() == 2) // a region
            parts[index] = parts[index].toUpper();
    }
    const QString joined = parts.join(QLatin1Char('-'));
    return code.match(joined).hasMatch() ? joined : QString();
}

// The state of one import. `urls` holds the comparison keys of the feeds kept, and `ids` how often
// each slug has come up.
struct Reader {
    OpmlImport result;
    QSet<QString> urls;
    QHash<QString, int> ids;
    int duplicates = 0;

    void readFeed(const xmlNode* outline, const QString& category) {
        const QString address = attribute(outline, "xmlUrl");
        // A feed has no fragment: "#…" only marks a place in a reader's own page.
        const QUrl url = QUrl(address, QUrl::StrictMode).adjusted(QUrl::RemoveFragment);
        if (!isWebAddress(url)) {
            result.notes << QStringLiteral("left out the feed \"%1\": %2 is not an http or https address")
                                .arg(attribute(outline, "text"), address);
            return;
        }
        const QString key = url.adjusted(QUrl::NormalizePathSegments).toString(QUrl::FullyEncoded);
        if (urls.contains(key)) {
            ++duplicates;
            return;
        }
        urls.insert(key);

        NewsSource source;
        source.url = url.toString(QUrl::FullyEncoded);
        const QUrl site(attribute(outline, "htmlUrl"), QUrl::StrictMode);
        if (isWebAddress(site))
            source.siteUrl = site.toString(QUrl::FullyEncoded);
        source.name = attribute(outline, "text");
        // Some outlines repeat the address as their text. The title is tried then, and if that is
        // the address as well the name stays empty, to be taken from the feed.
        if (source.name.isEmpty() || source.name == address)
            source.name = attribute(outline, "title");
        if (source.name == address)
            source.name.clear();
        source.language = languageCode(attribute(outline, "language"));
        // Ids stay unique: two addresses with the same host and path differ in scheme or query only.
        const QString id = sourceIdFromUrl(source.url);
        // The count starts at 0, so the first feed keeps the plain slug "a-com-rss" and the second
        // gets "a-com-rss-2".
        const int seen = ids[id]++;
        source.sourceId = seen ? QStringLiteral("%1-%2").arg(id).arg(seen + 1) : id;
        source.category = category;
        if (category.isEmpty())
            source.todo << QStringLiteral("category");
        // The import sets neither field, so each source is left with at least these two to fill
        // in.
        source.todo << QStringLiteral("country_or_region") << QStringLiteral("source_role");
        result.sources.push_back(std::move(source));
    }

    // The outlines below `parent`, in order; `category` comes from the nearest folder named after one.
    void readOutlines(const xmlNode* parent, const QString& category) {
        for (const xmlNode* child = parent->children; child; child = child->next) {
            if (!named(child, "outline"))
                continue;
            // An address makes the outline a feed, and outlines nested in it are not read; without
            // one it is a folder.
            if (!attribute(child, "xmlUrl").isEmpty()) {
                readFeed(child, category);
                continue;
            }
            QString folder = attribute(child, "text");
            if (folder.isEmpty())
                folder = attribute(child, "title");
            // An unrecognised folder keeps the category around it: a feed in "Asia" inside "World"
            // is still world, while "Tech" inside "World" switches its own feeds to technology.
            const QString folderCategory = categoryForFolder(folder);
            readOutlines(child, folderCategory.isEmpty() ? category : folderCategory);
        }
    }
};

} // namespace

QString categoryForFolder(const QString& folder) {
    static const QHash<QString, QString> otherNames{
        {QStringLiteral("tech"), QStringLiteral("technology")},
        {QStringLiteral("sport"), QStringLiteral("sports")},
        {QStringLiteral("top stories"), QStringLiteral("top")},
        {QStringLiteral("world news"), QStringLiteral("world")},
        {QStringLiteral("local news"), QStringLiteral("local")},
        {QStringLiteral("economy"), QStringLiteral("business")},
        {QStringLiteral("arts"), QStringLiteral("culture")},
    };
    // Case and spacing do not count: "  World   News " is looked up as "world news". A category's
    // own name comes first, and an unknown folder gives an empty string.
    const QString name = folder.simplified().toLower();
    if (NewsCategory::all().contains(name))
        return name;
    return otherNames.value(name);
}

OpmlImport importOpml(const QByteArray& bytes) {
    FeedWarnings warnings;
    const QByteArray utf8 = decodeFeedText(bytes, std::nullopt, warnings).toUtf8();
    const XmlFeedDocument document(utf8, warnings);
    const xmlNode* root = document.root();
    if (!named(root, "opml"))
        throw FeedError(QStringLiteral("not OPML (the document is <%1>, not <opml>)")
                            .arg(QString::fromUtf8(reinterpret_cast<const char*>(root->name))));
    Reader reader;
    for (const xmlNode* child = root->children; child; child = child->next) {
        if (named(child, "body"))
            reader.readOutlines(child, QString());
    }
    // Warnings from decoding and parsing go ahead of the notes on single feeds; the duplicates
    // come last, as one line with their total.
    reader.result.notes = warnings.lines() + reader.result.notes;
    if (reader.duplicates)
        reader.result.notes
            << (reader.duplicates == 1
                    ? QStringLiteral("a feed listed twice is kept once")
                    : QStringLiteral("%1 feeds listed more than once are kept once").arg(reader.duplicates));
    // A member of a local is not moved by itself on return; without std::move the sources would be
    // copied.
    return std::move(reader.result);
}

} // namespace halcyra::indexer
