/*
 * Admits documents and filters stories by region and category. Both decoders, checkedPage and
 * decodeEvents, send the bytes through checkPayloadRegion, which parses them and turns a problem
 * found by payloadProblem into an exception, so nothing is decoded from a document that fails the
 * check. decodeEvents then applies includesCountry to the sources of each event, whereas
 * checkedPage leaves filtering by region to its caller.
 */
#include "news_data/news_document.h"

#include "news_data/json_fields.h"
#include "news_data/news_data_error.h"

#include <QDateTime>
#include <QHash>
#include <QSet>

#include <algorithm>

namespace halcyra {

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
    // "global" has no entry in the table, so it takes this path just like an unknown region.
    if (region == countries.cend())
        return true;
    // An article without a country is refused by each named region. Codes are compared exactly, so
    // "gb" does not count as "GB".
    return article.country_or_region() && region->contains(*article.country_or_region());
}

// Categories may overlap. An article with the role "LIFESTYLE_MEDIA" and the category "sports"
// matches "sports", "lifestyle", "discover" and "culture", besides "latest" and "top", which take
// everything.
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

// The messages are string literals, so the caller has nothing to free. The region is tested first
// and decides the message when both tests fail.
const char* payloadProblem(const simdjson::dom::object& document, const QString& pool) {
    const auto region = json::field(document, "region");
    // The string test is needed because textForm would also turn a number or a boolean into text
    // that could equal the pool.
    if (!region || !region->is_string() || json::textForm(*region) != pool)
        return "News index region mismatch";
    const auto gate = json::field(document, "reader_gate_version");
    // JSON 1 is read as an integer and 1.0 as a double, and both are accepted. The string "1",
    // true and a missing mark are not.
    const bool admitted = gate && ((gate->is_int64() && gate->get_int64().value_unsafe() == 1) ||
                                   (gate->is_double() && gate->get_double().value_unsafe() == 1.0));
    return admitted ? nullptr : "News index missing Reader admission";
}

simdjson::dom::object checkPayloadRegion(simdjson::dom::parser& parser, QByteArrayView text,
                                         const QString& pool) {
    // The object returned points into the caller's parser, which is why the parser is passed in
    // and not created here.
    const auto document = json::asObject(json::parse(parser, text), "document");
    if (const char* problem = payloadProblem(document, pool))
        throw NewsFormatError(problem);
    return document;
}

NewsPage checkedPage(QByteArrayView text, const QString& pool) {
    simdjson::dom::parser parser;
    return NewsPage::fromJson(checkPayloadRegion(parser, text, pool));
}

QList<NewsEvent> decodeEvents(QByteArrayView body, const QString& pool, const QString& contentRegion) {
    simdjson::dom::parser parser;
    const auto document = checkPayloadRegion(parser, body, pool);
    // Taken once, so that all events are judged "ongoing" against the same moment.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    QList<NewsEvent> events;
    for (const auto element : json::requiredArray(document, "events")) {
        // Decoding comes before the region filter, so one malformed event throws and discards the
        // whole list, even if the region would have dropped it.
        NewsEvent event = NewsEvent::fromJson(json::asObject(element, "events"), now);
        // One matching source in one node is enough, and the event is then kept with all its
        // sources. An event without nodes, or whose nodes have no sources, is dropped even for
        // "global", because any_of over an empty range is false.
        const bool admitted =
            std::any_of(event.nodes().begin(), event.nodes().end(), [&](const EventNode& node) {
                return std::any_of(
                    node.sources().begin(), node.sources().end(),
                    [&](const NewsArticle& source) { return includesCountry(contentRegion, source); });
            });
        if (admitted)
            events.append(std::move(event));
    }
    return events;
}

} // namespace halcyra
