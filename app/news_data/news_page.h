#pragma once

// One page document of the news data server (a feed page or the search index). Only reader-ready
// stories are kept. An immutable value.

#include "news_data/news_article.h"

#include <QByteArrayView>
#include <QList>
#include <QString>

#include <optional>

namespace halcyra {

class NewsPage {
  public:
    struct Fields {
        QString version{};
        QString generated_at{}; // as written by the server, not parsed
        std::optional<QString> next_cursor{};
        QList<NewsArticle> items{};

        bool operator==(const Fields&) const = default;
    };

    NewsPage() = default;
    explicit NewsPage(Fields fields) : f_(std::move(fields)) {}

    // Throws NewsFormatError when the text is not JSON, NewsTypeError when it is not an object, has
    // no "items" list or a kept item fails to decode. Items that are not objects or whose
    // "reader_ready" is not true are dropped.
    static NewsPage fromJson(QByteArrayView text);
    static NewsPage fromJson(const simdjson::dom::object& json);

    const Fields& fields() const { return f_; }
    const QString& version() const { return f_.version; }
    const QString& generated_at() const { return f_.generated_at; }
    const std::optional<QString>& next_cursor() const { return f_.next_cursor; }
    const QList<NewsArticle>& items() const { return f_.items; }

    bool operator==(const NewsPage&) const = default;

  private:
    Fields f_;
};

} // namespace halcyra
