/*
 * Writes a reader result as versioned JSON and restores it. Reading from text parses first, then
 * checks the version before any other field, so a record of another format is reported as stale
 * and not as a type error. The fields are then copied into the result one by one, and the first
 * bad one ends the reading with an exception.
 */
#include "reader_extraction/reader_result.h"

#include "reader_extraction/reader_json_fields.h"

namespace halcyra {

nlohmann::ordered_json ReaderResult::toJson() const {
    nlohmann::ordered_json imageList = nlohmann::ordered_json::array();
    for (const QString& url : images)
        imageList.push_back(reader_json::write(url));
    nlohmann::ordered_json blockList = nlohmann::ordered_json::array();
    for (const ReaderBlock& block : blocks)
        blockList.push_back(block.toJson());

    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["version"] = formatVersion;
    json["text"] = reader_json::write(text);
    json["images"] = std::move(imageList);
    json["hero_image_url"] = reader_json::write(hero_image_url);
    json["blocks"] = std::move(blockList);
    json["subtitle"] = reader_json::write(subtitle);
    json["author"] = reader_json::write(author);
    return json;
}

QString ReaderResult::toJsonText() const {
    // The output is compact (indent -1) and keeps non-ASCII characters unescaped; the replace
    // handler substitutes U+FFFD for invalid UTF-8, where the default handler would throw.
    return QString::fromStdString(
        toJson().dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

ReaderResult ReaderResult::fromJson(simdjson::dom::object object) {
    using namespace reader_json;
    int64_t version = 0;
    const auto versionField = field(object, "version");
    // The type is compared as well as the value, so 2.0 and "2" are both rejected.
    if (!versionField || versionField->type() != simdjson::dom::element_type::INT64 ||
        versionField->get(version) != simdjson::SUCCESS || version != formatVersion)
        throw ReaderFormatError("stale reader cache");

    ReaderResult result;
    result.text = requiredString(object, "text");
    // Both lists must be arrays before any entry is read; empty arrays are accepted.
    const simdjson::dom::array imageList = requiredArray(object, "images");
    const simdjson::dom::array blockList = requiredArray(object, "blocks");
    for (simdjson::dom::element url : imageList)
        result.images.append(readString(url, "images[]"));
    result.hero_image_url = optionalString(object, "hero_image_url");
    for (simdjson::dom::element entry : blockList) {
        simdjson::dom::object block;
        if (entry.get(block) != simdjson::SUCCESS)
            typeError("blocks[]", "an object");
        result.blocks.push_back(ReaderBlock::fromJson(block));
    }
    result.subtitle = optionalString(object, "subtitle");
    result.author = optionalString(object, "author");
    return result;
}

ReaderResult ReaderResult::fromJsonText(std::string_view json) {
    simdjson::dom::parser parser;
    simdjson::dom::object object;
    // simdjson needs readable padding after the input, hence the padded copy. A parse error
    // carries through get(), so malformed text and a non-object root end in the same exception.
    if (parser.parse(simdjson::padded_string(json)).get(object) != simdjson::SUCCESS)
        throw ReaderFormatError("reader cache is not a JSON object");
    // The result owns copies of its strings, so it stays valid after the local parser and its
    // document are destroyed.
    return fromJson(object);
}

} // namespace halcyra
