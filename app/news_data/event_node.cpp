/*
 * Decodes one timeline node from JSON, filling a Fields value that becomes the immutable node only
 * once every part has been read.
 */
#include "news_data/event_node.h"

#include "news_data/iso_date_time.h"
#include "news_data/json_fields.h"

namespace halcyra {

EventNode EventNode::fromJson(const simdjson::dom::object& json) {
    Fields f;
    f.headline = json::text(json, "headline");
    f.classification = json::text(json, "classification");
    f.phase = json::text(json, "phase");
    // The microseconds are cut to whole milliseconds here: .123456 becomes .123.
    f.occurred_at = localDateTimeFromMicros(json::requiredDateTimeMicros(json, "occurred_at"));
    for (const auto source : json::requiredArray(json, "sources"))
        f.sources.append(NewsArticle::fromJson(json::asObject(source, "sources")));
    return EventNode(std::move(f));
}

} // namespace halcyra
