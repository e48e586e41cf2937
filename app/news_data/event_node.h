#pragma once

// One key moment on an event's timeline, with the stories that report it. An immutable value.

#include "news_data/news_article.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace halcyra {

class EventNode {
  public:
    struct Fields {
        QString headline{};
        QString classification{};
        QString phase{};
        QDateTime occurred_at{}; // local time
        QList<NewsArticle> sources{};

        bool operator==(const Fields&) const = default;
    };

    EventNode() = default;
    explicit EventNode(Fields fields) : f_(std::move(fields)) {}

    // Throws NewsFormatError when "occurred_at" is not a date-time, NewsTypeError when "sources" is
    // not a list of objects or a source fails to decode.
    static EventNode fromJson(const simdjson::dom::object& json);

    const Fields& fields() const { return f_; }
    const QString& headline() const { return f_.headline; }
    const QString& classification() const { return f_.classification; }
    const QString& phase() const { return f_.phase; }
    const QDateTime& occurred_at() const { return f_.occurred_at; }
    const QList<NewsArticle>& sources() const { return f_.sources; }

    bool operator==(const EventNode&) const = default;

  private:
    Fields f_;
};

} // namespace halcyra
