/*
 * Turns short specs into complete events for the timeline tests. timelineNodes() makes a node of
 * each spec and fills it with sources from timelineSource(), and timelineEvent() wraps the
 * finished nodes. Ids, headlines and times follow from the position in the list, so a test can
 * name any node or story in advance.
 */
#pragma once

// Small events for the timeline tests: nodes written as a table of what matters for each one.

#include "news_data/news_event.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QTimeZone>

namespace halcyra::testing {

// The defaults describe a plain node, so a test names just the fields that matter to it. Zero
// sources is allowed and gives a node without stories.
struct NodeSpec {
    int sources = 1;
    QString phase = QStringLiteral("development");
    QString classification = QStringLiteral("confirmed_fact");
};

// Without a URL the address is built from the id, which keeps different stories at different
// addresses.
inline NewsArticle timelineSource(const QString& id, const QString& url = {}) {
    return NewsArticle(
        {.article_id = id,
         .source_name = QStringLiteral("Harbour Post · Local"),
         .title = QStringLiteral("Story ") + id,
         .original_url = url.isEmpty() ? QStringLiteral("https://publisher.example/") + id : url,
         .canonical_url = url.isEmpty() ? QStringLiteral("https://publisher.example/") + id : url,
         .language = QStringLiteral("en"),
         .reader_ready = true});
}

// Node i has the headline "Node i", occurs on 7 March 2026 at 08:i (UTC) and has sources "n<i>s<j>".
inline QList<EventNode> timelineNodes(const QList<NodeSpec>& specs) {
    QList<EventNode> nodes;
    for (int i = 0; i < specs.size(); ++i) {
        QList<NewsArticle> sources;
        for (int j = 0; j < specs[i].sources; ++j)
            sources.append(timelineSource(QStringLiteral("n%1s%2").arg(i).arg(j)));
        // The position serves as the minute, so later nodes are later in time. The list must stay
        // at 60 nodes or fewer, since QTime(8, 60) is invalid.
        nodes.append(EventNode({.headline = QStringLiteral("Node %1").arg(i),
                                .classification = specs[i].classification,
                                .phase = specs[i].phase,
                                .occurred_at = QDateTime(QDate(2026, 3, 7), QTime(8, i), QTimeZone::utc()),
                                .sources = std::move(sources)}));
    }
    return nodes;
}

inline QList<EventNode> plainNodes(int count) {
    // A list built from a count holds default specs, so these nodes differ in position alone.
    return timelineNodes(QList<NodeSpec>(count));
}

inline NewsEvent timelineEvent(const QString& id, QList<EventNode> nodes) {
    // Read before the nodes are moved into the event. The report count is three per node whatever
    // their sources: 12 nodes give 36.
    const qint64 count = nodes.size();
    return NewsEvent({.event_id = id,
                      .title = QStringLiteral("Event ") + id,
                      .title_source = QStringLiteral("Harbour Post"),
                      .overview = QStringLiteral("What happened to ") + id,
                      .overview_source = QStringLiteral("Harbour Post"),
                      .ongoing = true,
                      .report_count = 3 * count,
                      .node_count = count,
                      .nodes = std::move(nodes)});
}

} // namespace halcyra::testing
