#pragma once

// One piece of an article in reader mode: a paragraph, heading, quote, list item, table or image.
// Throws ReaderTypeError (reader_json_errors.h) from fromJson.

#include <QString>
#include <nlohmann/json.hpp>
#include <simdjson.h>

#include <optional>

namespace halcyra {

struct ReaderBlock {
    // Values of `type`.
    static constexpr char paragraph[] = "paragraph";
    static constexpr char heading[] = "heading";
    static constexpr char quote[] = "quote";
    static constexpr char list[] = "list";
    static constexpr char table[] = "table";
    static constexpr char image[] = "image";

    QString type;
    QString text;                     // empty for an image
    std::optional<QString> image_url; // images only
    std::optional<QString> caption;   // images only; may be empty

    static ReaderBlock textBlock(const char* type, QString text) {
        return {QString::fromLatin1(type), text, {}, {}};
    }
    static ReaderBlock imageBlock(QString url, std::optional<QString> caption) {
        return {QString::fromLatin1(image), QString(), std::move(url), std::move(caption)};
    }
    bool isImage() const { return type == QLatin1String(image); }

    // {"type", "text", "image_url", "caption"} in this order; absent values are null.
    nlohmann::ordered_json toJson() const;
    static ReaderBlock fromJson(simdjson::dom::object object);

    bool operator==(const ReaderBlock&) const = default;
};

} // namespace halcyra
