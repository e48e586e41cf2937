#pragma once

// The unit of reader mode: the readable content of one article, as extraction produces it, the reader
// screen shows it and the reader cache stores it (as the JSON text of toJson()).
// fromJson throws ReaderFormatError and ReaderTypeError (reader_json_errors.h).

#include "reader_extraction/reader_block.h"
#include "reader_extraction/reader_json_errors.h"

#include <QString>
#include <QStringList>
#include <nlohmann/json.hpp>
#include <simdjson.h>

#include <optional>
#include <string_view>
#include <vector>

namespace halcyra {

struct ReaderResult {
    static constexpr int formatVersion = 2;

    QString text;                          // the texts of all non-image blocks joined with "\n\n"
    QStringList images;                    // absolute URLs in page order, at most 20
    std::optional<QString> hero_image_url; // lead image from the page's meta tags
    std::vector<ReaderBlock> blocks;
    std::optional<QString> subtitle;
    std::optional<QString> author; // unchanged from the page; may be empty

    // {"version": 2, "text", "images", "hero_image_url", "blocks", "subtitle", "author"} in this order.
    nlohmann::ordered_json toJson() const;
    QString toJsonText() const;

    // Throws ReaderFormatError("stale reader cache") unless "version" is the integer 2, and ReaderTypeError
    // when a field has the wrong type.
    static ReaderResult fromJson(simdjson::dom::object object);
    // Parses a stored JSON text; text that is not a JSON object is a ReaderFormatError as well.
    static ReaderResult fromJsonText(std::string_view json);

    bool operator==(const ReaderResult&) const = default;
};

} // namespace halcyra
