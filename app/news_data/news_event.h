#pragma once

// A news event of the events index: its titles, overview, the "ongoing" mark and its timeline.
// An immutable value.

#include "news_data/event_node.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace halcyra {

class NewsEvent {
  public:
    // An event counts as ongoing only while its last update is less than 36 hours old.
    static constexpr qint64 ongoingWindowMicros = 129'600'000'000;

    struct Fields {
        QString event_id{};
        QString title{};
        QString title_source{};
        QString overview{};
        QString overview_source{};
        bool ongoing = false;
        qint64 report_count = 0;
        qint64 node_count = 0;
        QList<EventNode> nodes{};

        bool operator==(const Fields&) const = default;
    };

    NewsEvent() = default;
    explicit NewsEvent(Fields fields) : f_(std::move(fields)) {}

    // `now` decides "ongoing". Throws NewsTypeError for a missing or mistyped "report_count",
    // "node_count", "source_count" or "nodes" (or a node that fails), NewsFormatError when
    // "started_at" or "updated_at" is not a date-time.
    static NewsEvent fromJson(const simdjson::dom::object& json,
                              const QDateTime& now = QDateTime::currentDateTimeUtc());

    const Fields& fields() const { return f_; }
    const QString& event_id() const { return f_.event_id; }
    const QString& title() const { return f_.title; }
    const QString& title_source() const { return f_.title_source; }
    const QString& overview() const { return f_.overview; }
    const QString& overview_source() const { return f_.overview_source; }
    bool ongoing() const { return f_.ongoing; }
    qint64 report_count() const { return f_.report_count; }
    qint64 node_count() const { return f_.node_count; }
    const QList<EventNode>& nodes() const { return f_.nodes; }

    bool operator==(const NewsEvent&) const = default;

  private:
    Fields f_;
};

} // namespace halcyra
