/*
 * Decodes one event with its timeline nodes; some members are read only to make a malformed event
 * throw.
 */
#include "news_data/news_event.h"

#include "news_data/json_fields.h"

namespace halcyra {

NewsEvent NewsEvent::fromJson(const simdjson::dom::object& json, const QDateTime& now) {
    Fields f;
    f.event_id = json::text(json, "event_id");
    f.title = json::text(json, "title");
    f.title_source = json::text(json, "title_source");
    // Falls back on the title set just above, and overview_source likewise on title_source.
    f.overview = json::optionalText(json, "overview").value_or(f.title);
    f.overview_source = json::optionalText(json, "overview_source").value_or(f.title_source);
    // The result is not kept; the call makes an event without a readable start time fail.
    json::requiredDateTimeMicros(json, "started_at");
    const qint64 updatedAt = json::requiredDateTimeMicros(json, "updated_at");
    // Milliseconds are scaled to microseconds to match updatedAt. An update exactly 36 hours old
    // no longer counts, while one dated after now gives a negative age and does.
    f.ongoing =
        json::isTrue(json, "ongoing") && now.toMSecsSinceEpoch() * 1000 - updatedAt < ongoingWindowMicros;
    f.report_count = json::requiredInteger(json, "report_count");
    f.node_count = json::requiredInteger(json, "node_count");
    json::requiredInteger(json, "source_count");
    for (const auto node : json::requiredArray(json, "nodes"))
        f.nodes.append(EventNode::fromJson(json::asObject(node, "nodes")));
    return NewsEvent(std::move(f));
}

} // namespace halcyra
