/*
 * Converts a story between its JSON object and the NewsArticle value. Reading is lenient: text
 * members accept whatever type they find, and several absent ones get a fallback, while only the
 * image sizes and the tag list can throw on a wrong type. Writing builds an ordered JSON object,
 * so the order of the assignments in toJson is the order of the keys in the stored text.
 */
#include "news_data/news_article.h"

#include "news_data/iso_date_time.h"
#include "news_data/json_fields.h"

#include <nlohmann/json.hpp>

namespace halcyra {

namespace {

nlohmann::ordered_json jsonText(const QString& text) {
    return text.toStdString();
}

// An empty optional becomes JSON null, so its key stays in the output.
nlohmann::ordered_json jsonOptional(const auto& value) {
    if (!value)
        return nullptr;
    // The JSON library has no conversion for QString, so text takes the route through UTF-8;
    // numbers convert directly.
    if constexpr (std::is_same_v<std::decay_t<decltype(*value)>, QString>)
        return jsonText(*value);
    else
        return *value;
}

} // namespace

NewsArticle NewsArticle::fromJson(const simdjson::dom::object& json) {
    Fields f;
    f.article_id = json::text(json, "article_id");
    f.source_id = json::text(json, "source_id");
    // "publisher" is used only if "source_name" is missing or null. A "source_name" that is
    // present but empty is kept.
    f.source_name = json::optionalText(json, "source_name")
                        .value_or(json::optionalText(json, "publisher").value_or(QString()));
    f.title = json::text(json, "title");
    f.summary = json::optionalText(json, "summary").value_or(QString());
    f.original_url = json::text(json, "original_url");
    // Falls back on original_url, which therefore has to be read first.
    f.canonical_url = json::optionalText(json, "canonical_url").value_or(f.original_url);
    f.language = json::text(json, "language");
    f.category = json::text(json, "category");
    f.source_role = json::optionalText(json, "source_role").value_or(QStringLiteral("CORE_NEWS"));
    f.country_or_region = json::optionalText(json, "country_or_region");
    // A date that is missing or does not parse becomes the epoch and does not fail the article.
    f.published_at =
        localDateTimeFromMicros(parseIsoDateTimeMicros(json::text(json, "published_at")).value_or(0));
    f.author = json::optionalText(json, "author");
    f.reader_ready = json::isTrue(json, "reader_ready");
    f.image_url = json::optionalText(json, "image_url");
    f.image_width = json::optionalInteger(json, "image_width");
    f.image_height = json::optionalInteger(json, "image_height");
    // Tags of other types are turned into text, so a number 5 becomes "5" and a null becomes
    // "null".
    if (const auto tags = json::optionalArray(json, "tags"))
        for (const auto tag : *tags)
            f.tags.append(json::textForm(tag));
    return NewsArticle(std::move(f));
}

NewsArticle NewsArticle::fromJson(QByteArrayView text) {
    // The parser can be local because the article copies its texts out of it before the parser is
    // destroyed.
    simdjson::dom::parser parser;
    return fromJson(json::asObject(json::parse(parser, text), "article"));
}

nlohmann::ordered_json NewsArticle::toJson() const {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    out["article_id"] = jsonText(f_.article_id);
    out["source_id"] = jsonText(f_.source_id);
    out["source_name"] = jsonText(f_.source_name);
    out["title"] = jsonText(f_.title);
    out["summary"] = jsonText(f_.summary);
    out["original_url"] = jsonText(f_.original_url);
    out["canonical_url"] = jsonText(f_.canonical_url);
    out["language"] = jsonText(f_.language);
    out["category"] = jsonText(f_.category);
    out["source_role"] = jsonText(f_.source_role);
    // Unlike the author and image members, this key is left out altogether when there is no value.
    if (f_.country_or_region)
        out["country_or_region"] = jsonText(*f_.country_or_region);
    out["published_at"] = jsonText(formatUtcTimestamp(f_.published_at));
    out["author"] = jsonOptional(f_.author);
    out["reader_ready"] = f_.reader_ready;
    out["image_url"] = jsonOptional(f_.image_url);
    out["image_width"] = jsonOptional(f_.image_width);
    out["image_height"] = jsonOptional(f_.image_height);
    // ordered_json keeps its members in a vector, so adding another key could leave this reference
    // dangling. "tags" has to stay the last key added while the reference is in use.
    auto& tags = out["tags"] = nlohmann::ordered_json::array();
    for (const QString& tag : f_.tags)
        tags.push_back(jsonText(tag));
    return out;
}

QByteArray NewsArticle::toJsonText() const {
    return QByteArray::fromStdString(toJson().dump());
}

QString NewsArticle::publisherName() const {
    static const QString separator = QStringLiteral(" \u00B7 ");
    // "A · B · C" gives "A". Without the separator the whole name is used.
    const qsizetype at = f_.source_name.indexOf(separator);
    return (at < 0 ? f_.source_name : f_.source_name.left(at)).trimmed();
}

} // namespace halcyra
