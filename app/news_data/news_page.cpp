/*
 * Decodes a page and keeps its reader-ready stories in document order; the text overload parses
 * and hands over to the object one.
 */
#include "news_data/news_page.h"

#include "news_data/json_fields.h"

namespace halcyra {

NewsPage NewsPage::fromJson(QByteArrayView text) {
    simdjson::dom::parser parser;
    return fromJson(json::asObject(json::parse(parser, text), "page"));
}

NewsPage NewsPage::fromJson(const simdjson::dom::object& json) {
    Fields f;
    f.version = json::text(json, "version");
    f.generated_at = json::text(json, "generated_at");
    f.next_cursor = json::optionalText(json, "next_cursor");
    for (const auto item : json::requiredArray(json, "items")) {
        simdjson::dom::object object;
        // The mark is tested before decoding, so a malformed story that is not ready is skipped
        // and cannot fail the page.
        if (!item.get_object().get(object) && json::isTrue(object, "reader_ready"))
            f.items.append(NewsArticle::fromJson(object));
    }
    return NewsPage(std::move(f));
}

} // namespace halcyra
