/*
 * Turns one block into a JSON object with a fixed key order and reads it back, leaving the type
 * checks to the shared field helpers.
 */
#include "reader_extraction/reader_block.h"

#include "reader_extraction/reader_json_fields.h"

namespace halcyra {

nlohmann::ordered_json ReaderBlock::toJson() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["type"] = reader_json::write(type);
    json["text"] = reader_json::write(text);
    json["image_url"] = reader_json::write(image_url);
    json["caption"] = reader_json::write(caption);
    return json;
}

ReaderBlock ReaderBlock::fromJson(simdjson::dom::object object) {
    using namespace reader_json;
    // Braced initializers run left to right, so the first bad field in this order is the one
    // reported.
    return {requiredString(object, "type"), requiredString(object, "text"),
            optionalString(object, "image_url"), optionalString(object, "caption")};
}

} // namespace halcyra
