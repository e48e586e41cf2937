/*
 * Turns the JSON of the sources file into NewsSource values and back. Reading gathers faults in
 * one shared list instead of stopping at the first: readSource checks one entry by itself, then
 * readSourcesFile compares the entries' addresses and ids and throws the whole list if it holds
 * anything. Only text that cannot be walked at all (no JSON, no object, no list of sources) ends
 * the reading early. Writing checks nothing and relies on the order of its statements for the
 * order of the keys.
 */
#include "indexer/sources/sources_file.h"

#include "news_data/news_category.h"

#include <QHash>
#include <QRegularExpression>
#include <QUrl>
#include <nlohmann/json.hpp>

namespace halcyra::indexer {
namespace {

using Json = nlohmann::json;

// A field that readSource learns to read must be added here too, or files that use it are refused
// as having an unknown field.
const QStringList knownFields{QStringLiteral("url"),      QStringLiteral("site_url"),
                              QStringLiteral("name"),     QStringLiteral("source_id"),
                              QStringLiteral("language"), QStringLiteral("country_or_region"),
                              QStringLiteral("category"), QStringLiteral("source_role"),
                              QStringLiteral("official"), QStringLiteral("todo")};

QString quoted(const QString& text) {
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// Strict mode makes QUrl reject a malformed address instead of repairing it. The host must be
// present, and an address with a user name or password before the host is refused.
bool isWebAddress(const QString& text) {
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !url.host().isEmpty() && url.userInfo().isEmpty();
}

// The form two addresses of the same feed share.
QString addressKey(const QString& text) {
    // Drops the fragment and resolves "." and ".." in the path, so "/a/../feed.xml#top" and
    // "/feed.xml" on one host get the same key. The scheme and the query stay, so addresses that
    // differ in those count as different feeds.
    QUrl url(text);
    url.setFragment(QString());
    return url.adjusted(QUrl::NormalizePathSegments).toString(QUrl::FullyEncoded);
}

// Reads one source, adding a line to `problems` for each fault.
NewsSource readSource(const Json& value, const QString& at, QStringList& problems) {
    // Filled as far as the entry allows and returned even when faults were found, so the caller
    // must look at `problems` before using it.
    NewsSource source;
    // The three texts go into one arg() call, which replaces all markers in a single pass; a
    // percent sign inside an address is then not taken for a marker.
    const auto problem = [&](const char* field, const QString& text) {
        problems << QStringLiteral("%1: %2: %3").arg(at, QLatin1String(field), text);
    };
    if (!value.is_object()) {
        problems << QStringLiteral("%1: not an object").arg(at);
        // The url and the id are still empty here, which makes readSourcesFile skip this entry
        // when it looks for duplicates.
        return source;
    }
    for (const auto& [key, unused] : value.items()) {
        if (!knownFields.contains(QString::fromStdString(key)))
            problems << QStringLiteral("%1: unknown field %2 (the fields are %3)")
                            .arg(at, quoted(QString::fromStdString(key)),
                                 knownFields.join(QStringLiteral(", ")));
    }
    // A text field: its value, or nothing when absent or not a string (the latter reported).
    const auto text = [&](const char* field) -> std::optional<QString> {
        // Absent and wrongly typed both come back as nothing, so a caller that must tell them
        // apart asks value.contains() as well.
        const auto found = value.find(field);
        if (found == value.end())
            return std::nullopt;
        if (!found->is_string()) {
            problem(field, QStringLiteral("not a string"));
            return std::nullopt;
        }
        return QString::fromStdString(found->get<std::string>());
    };

    const std::optional<QString> url = text("url");
    // A url of the wrong type was already reported by text(), so "missing" is added only when the
    // key is not there. That keeps it to one message for the field.
    if (!url && !value.contains("url"))
        problem("url", QStringLiteral("missing"));
    else if (url && !isWebAddress(*url))
        problem("url", QStringLiteral("%1 is not an http or https address").arg(quoted(*url)));
    // A faulty address is kept, so that a second entry with the same one is still reported as a
    // duplicate.
    source.url = url.value_or(QString());

    source.siteUrl = text("site_url").value_or(QString());
    // An empty site_url counts the same as an absent one.
    if (!source.siteUrl.isEmpty() && !isWebAddress(source.siteUrl))
        problem("site_url", QStringLiteral("%1 is not an http or https address").arg(quoted(source.siteUrl)));

    source.name = text("name").value_or(QString()).trimmed();

    // Accepts "news-1" but not "News", "-news" or "a--b". The pattern sets no bound on the length,
    // hence the separate test for 64 below.
    static const QRegularExpression slug(QStringLiteral("^[a-z0-9]+(-[a-z0-9]+)*$"));
    if (const std::optional<QString> id = text("source_id")) {
        if (id->size() > 64 || !slug.match(*id).hasMatch())
            problem(
                "source_id",
                QStringLiteral("%1 is not a slug (a-z, 0-9 and single dashes, at most 64)").arg(quoted(*id)));
        source.sourceId = *id;
    } else if (!value.contains("source_id")) {
        // Derived only when the key is absent. A source_id of the wrong type leaves the id empty,
        // since its fault is already in the list. A derived id is not held against the pattern
        // above, but readSourcesFile does compare it with the other ids.
        source.sourceId = sourceIdFromUrl(source.url);
    }

    // Two or three small letters, then any number of parts of one to eight letters or digits: "en"
    // and "zh-Hans" pass, "EN" and "english" do not.
    static const QRegularExpression languageCode(QStringLiteral("^[a-z]{2,3}(-[A-Za-z0-9]{1,8})*$"));
    source.language = text("language").value_or(QString());
    if (!source.language.isEmpty() && !languageCode.match(source.language).hasMatch())
        problem(
            "language",
            QStringLiteral("%1 is not a language code such as en or zh-Hans").arg(quoted(source.language)));

    if (const auto todo = value.find("todo"); todo != value.end()) {
        if (!todo->is_array())
            problem("todo", QStringLiteral("not a list"));
        for (const Json& entry : todo->is_array() ? *todo : Json::array()) {
            const QString field =
                entry.is_string() ? QString::fromStdString(entry.get<std::string>()) : QString();
            // An entry that is not a string is looked up as empty text and shown in the message by
            // its JSON, so the number 5 appears as 5 without quotes.
            if (!settableSourceFields().contains(field))
                problem("todo",
                        QStringLiteral("%1 is not one of %2")
                            .arg(entry.is_string() ? quoted(field) : QString::fromStdString(entry.dump()),
                                 settableSourceFields().join(QStringLiteral(", "))));
            else if (source.todo.contains(field))
                problem("todo", QStringLiteral("%1 is named twice").arg(quoted(field)));
            else
                source.todo << field;
        }
        // In the fixed order the file is written in, whatever order they were named in.
        QStringList ordered;
        for (const QString& field : settableSourceFields()) {
            if (source.todo.contains(field))
                ordered << field;
        }
        source.todo = ordered;
    }

    // The fields the user chooses: present unless named in todo, absent when named there.
    const auto chosen = [&](const char* field) {
        const bool present = value.contains(field);
        if (source.todo.contains(QLatin1String(field))) {
            if (present)
                problem(field, QStringLiteral("set, yet named in todo"));
            return false;
        }
        if (!present)
            problem(field, QStringLiteral("missing (name it in todo while it is not chosen)"));
        return present;
    };
    static const QRegularExpression regionCode(QStringLiteral("^[A-Z]{2}$"));
    // A null is a choice in its own right, no one country, and leaves countryOrRegion unset
    // without a fault. chosen() has to come first, as at() throws on an absent key.
    if (chosen("country_or_region") && !value.at("country_or_region").is_null()) {
        const std::optional<QString> region = text("country_or_region");
        if (region && !regionCode.match(*region).hasMatch())
            problem("country_or_region",
                    QStringLiteral("%1 is not a two-letter code such as US").arg(quoted(*region)));
        source.countryOrRegion = region;
    }
    if (chosen("category")) {
        source.category = text("category").value_or(QString());
        // The type is tested again because text() has already reported a category that is not a
        // string; without this it would be reported a second time as an unknown one.
        if (value.at("category").is_string() && !NewsCategory::all().contains(source.category))
            problem("category",
                    QStringLiteral("%1 is not one of %2")
                        .arg(quoted(source.category), NewsCategory::all().join(QStringLiteral(", "))));
    }
    if (chosen("source_role")) {
        source.sourceRole = text("source_role").value_or(QString());
        // Skips a role of the wrong type for the same reason as the category above.
        if (value.at("source_role").is_string() && !sourceRoles().contains(source.sourceRole))
            problem("source_role",
                    QStringLiteral("%1 is not one of %2")
                        .arg(quoted(source.sourceRole), sourceRoles().join(QStringLiteral(", "))));
    }
    // A null counts as a fault here, unlike in country_or_region; leaving the field out keeps the
    // default.
    if (const auto official = value.find("official"); official != value.end()) {
        if (!official->is_boolean())
            problem("official", QStringLiteral("must be true or false"));
        else
            source.official = official->get<bool>();
    }
    return source;
}

} // namespace

// The base class is initialised before the member, so the join reads the list before it is moved
// from.
SourcesFileError::SourcesFileError(QStringList problems)
    : std::runtime_error(problems.join(QLatin1Char('\n')).toStdString()), problems_(std::move(problems)) {}

QString sourcePosition(std::size_t index, const NewsSource& source) {
    // The address is put in last, so percent signs in it cannot be taken for the markers of a
    // later arg().
    return source.url.isEmpty() ? QStringLiteral("source %1").arg(index + 1)
                                : QStringLiteral("source %1 (%2)").arg(index + 1).arg(source.url);
}

std::vector<NewsSource> readSourcesFile(const QByteArray& json) {
    Json document;
    try {
        // Any failure of the parser, bad UTF-8 included, becomes a SourcesFileError with a single
        // problem, so callers have one type to catch.
        document = Json::parse(json.constBegin(), json.constEnd());
    } catch (const Json::exception& error) {
        throw SourcesFileError({QStringLiteral("not JSON: %1").arg(QString::fromUtf8(error.what()))});
    }
    if (!document.is_object())
        throw SourcesFileError({QStringLiteral("not a JSON object with \"version\" and \"sources\"")});
    QStringList problems;
    for (const auto& [key, unused] : document.items()) {
        if (key != "version" && key != "sources")
            problems << QStringLiteral("unknown field \"%1\" (the fields are version, sources)")
                            .arg(QString::fromStdString(key));
    }
    const auto version = document.find("version");
    // The tests run left to right, so get() sees only an integer. The text "1" and the number 1.0
    // are both refused.
    if (version == document.end() || !version->is_number_integer() || version->get<long long>() != 1)
        problems << QStringLiteral("version: must be 1");
    const auto list = document.find("sources");
    if (list == document.end() || !list->is_array()) {
        problems << QStringLiteral("sources: must be a list");
        // There is nothing to walk, so what was found so far, such as an unknown field or a bad
        // version, is thrown along with this.
        throw SourcesFileError(problems);
    }

    std::vector<NewsSource> sources;
    // Both maps hold the index of the first source with that key. If sources 1, 2 and 5 share an
    // address, 2 and 5 are each reported against source 1.
    QHash<QString, std::size_t> urls;
    QHash<QString, std::size_t> ids;
    for (std::size_t index = 0; index < list->size(); ++index) {
        const Json& value = (*list)[index];
        // The position is taken from the raw JSON because readSource needs it before there is a
        // NewsSource. For a value that is no object, end() stands for "no url".
        const auto url = value.is_object() ? value.find("url") : value.end();
        const QString at = url != value.end() && url->is_string()
                               ? QStringLiteral("source %1 (%2)")
                                     .arg(index + 1)
                                     .arg(QString::fromStdString(url->get<std::string>()))
                               : QStringLiteral("source %1").arg(index + 1);
        NewsSource source = readSource(value, at, problems);
        if (!source.url.isEmpty()) {
            const QString key = addressKey(source.url);
            if (urls.contains(key))
                problems
                    << QStringLiteral("%1: url: the same feed as source %2").arg(at).arg(urls.value(key) + 1);
            else
                urls.insert(key, index);
        }
        if (!source.sourceId.isEmpty()) {
            if (ids.contains(source.sourceId))
                problems << QStringLiteral("%1: source_id: %2 is also the id of source %3")
                                .arg(at, quoted(source.sourceId))
                                .arg(ids.value(source.sourceId) + 1);
            else
                ids.insert(source.sourceId, index);
        }
        sources.push_back(std::move(source));
    }
    // All or nothing: a single fault in one source keeps every source from being returned.
    if (!problems.isEmpty())
        throw SourcesFileError(problems);
    return sources;
}

QByteArray writeSourcesFile(const std::vector<NewsSource>& sources) {
    // ordered_json keeps keys as they were inserted, where plain json would sort them by name.
    // Moving a statement below therefore changes the file.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const NewsSource& source : sources) {
        nlohmann::ordered_json entry;
        entry["url"] = source.url.toStdString();
        if (!source.siteUrl.isEmpty())
            entry["site_url"] = source.siteUrl.toStdString();
        entry["name"] = source.name.toStdString();
        entry["source_id"] = source.sourceId.toStdString();
        entry["language"] = source.language.toStdString();
        if (!source.todo.contains(QLatin1String("country_or_region")))
            entry["country_or_region"] = source.countryOrRegion
                                             ? nlohmann::ordered_json(source.countryOrRegion->toStdString())
                                             : nlohmann::ordered_json(nullptr);
        if (!source.todo.contains(QLatin1String("category")))
            entry["category"] = source.category.toStdString();
        if (!source.todo.contains(QLatin1String("source_role")))
            entry["source_role"] = source.sourceRole.toStdString();
        if (source.official)
            entry["official"] = true;
        if (!source.todo.isEmpty()) {
            // In one fixed order, whatever order they were named in.
            nlohmann::ordered_json todo = nlohmann::ordered_json::array();
            for (const QString& field : settableSourceFields()) {
                if (source.todo.contains(field))
                    todo.push_back(field.toStdString());
            }
            entry["todo"] = todo;
        }
        list.push_back(entry);
    }
    const nlohmann::ordered_json document = {{"version", 1}, {"sources", list}};
    // Text outside ASCII is written as plain UTF-8 rather than escapes, and invalid UTF-8 is
    // replaced where dump() would otherwise throw.
    return QByteArray::fromStdString(
               document.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace)) +
           '\n';
}

} // namespace halcyra::indexer
