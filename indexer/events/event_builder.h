#pragma once

// The events of the events index, from the stories of one window: the stories are grouped into events
// (groupReports), each event's reports into key moments (splitMoments), and each event becomes the
// record the news client reads (NewsEvent::fromJson, EventNode::fromJson):
//
//   {"event_id", "title", "title_source", "overview", "overview_source", "started_at", "updated_at",
//    "ongoing", "report_count", "node_count", "source_count",
//    "nodes": [{"node_id", "headline", "classification", "phase", "occurred_at", "sources": [story...]}]}
//
// The title is the title of the event's most central report (the one most similar to the event's
// centroid; a reader-ready one when there is one), title_source its publisher; the overview is the
// summary of the most central report that has one (else the title). A moment's headline is the title of
// its most central report, occurred_at its earliest report's time; its sources are its stories,
// reader-ready ones first, at most sourcesPerMoment of them. The event is ongoing when a report is less
// than 24 hours old. Events are ordered by their last report, newest first.
//
// Never throws.

#include "indexer/events/report_grouping.h"
#include "news_data/news_article.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QString>
#include <nlohmann/json.hpp>

#include <vector>

namespace halcyra::indexer {

struct EventOptions {
    QDateTime now{};
    GroupingOptions grouping{};
    // Sources whose reports are official releases; none by default.
    QSet<QString> officialSources{};
    // Leave out events without a reader-ready story (the client opens an event's stories in the reader).
    bool needsReaderReady = false;
    int sourcesPerMoment = 12;
};

struct EventRecord {
    QString eventId;
    QString language;
    QDateTime updatedAt;
    QStringList articleIds; // every story of the event, in time order
    nlohmann::ordered_json json;
};

// `earlierIds`: article id -> event id, as the last run left them (see assignEventIds).
std::vector<EventRecord> buildEvents(const std::vector<NewsArticle>& stories, const EventOptions& options,
                                     const QHash<QString, QString>& earlierIds = {});

} // namespace halcyra::indexer
