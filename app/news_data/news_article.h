#pragma once

// One story of the news data server. An immutable value: built with fromJson (or from Fields),
// read through accessors named by the JSON keys, written back with toJson.

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <nlohmann/json_fwd.hpp>

#include <optional>

namespace simdjson::dom {
class object;
}

namespace halcyra {

class NewsArticle {
  public:
    // Every member has a default so that designated initializers may name only some of them.
    struct Fields {
        QString article_id{};
        QString source_id{};
        QString source_name{};
        QString title{};
        QString summary{};
        QString original_url{};
        QString canonical_url{};
        QString language{};
        QString category{};
        QString source_role = QStringLiteral("CORE_NEWS");
        std::optional<QString> country_or_region{};
        QDateTime published_at = QDateTime::fromMSecsSinceEpoch(0, Qt::LocalTime);
        std::optional<QString> author{};
        bool reader_ready = false;
        std::optional<QString> image_url{};
        std::optional<qint64> image_width{};
        std::optional<qint64> image_height{};
        QStringList tags{};

        bool operator==(const Fields&) const = default;
    };

    NewsArticle() = default;
    explicit NewsArticle(Fields fields) : f_(std::move(fields)) {}

    // Throws NewsTypeError when "image_width", "image_height" or "tags" has the wrong type.
    static NewsArticle fromJson(const simdjson::dom::object& json);
    // The text must be JSON of an object (NewsFormatError / NewsTypeError otherwise).
    static NewsArticle fromJson(QByteArrayView text);

    // The stored form, keys in their fixed order.
    nlohmann::ordered_json toJson() const;
    QByteArray toJsonText() const;

    // `source_name` up to the first " · ", trimmed.
    QString publisherName() const;

    const Fields& fields() const { return f_; }
    const QString& article_id() const { return f_.article_id; }
    const QString& source_id() const { return f_.source_id; }
    const QString& source_name() const { return f_.source_name; }
    const QString& title() const { return f_.title; }
    const QString& summary() const { return f_.summary; }
    const QString& original_url() const { return f_.original_url; }
    const QString& canonical_url() const { return f_.canonical_url; }
    const QString& language() const { return f_.language; }
    const QString& category() const { return f_.category; }
    const QString& source_role() const { return f_.source_role; }
    const std::optional<QString>& country_or_region() const { return f_.country_or_region; }
    const QDateTime& published_at() const { return f_.published_at; }
    const std::optional<QString>& author() const { return f_.author; }
    bool reader_ready() const { return f_.reader_ready; }
    const std::optional<QString>& image_url() const { return f_.image_url; }
    std::optional<qint64> image_width() const { return f_.image_width; }
    std::optional<qint64> image_height() const { return f_.image_height; }
    const QStringList& tags() const { return f_.tags; }

    bool operator==(const NewsArticle&) const = default;

  private:
    Fields f_;
};

} // namespace halcyra
