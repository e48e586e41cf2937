/*
 * Builds event records from stories: it weighs and groups the reports, gives each group an id,
 * splits it into moments, writes the JSON and sorts the result. Stories are passed around as
 * indexes, so `stories`, `reports`, the report vectors and `reaction` must keep the same order and
 * length. In the same way `groups`, `members` and `ids` are matched by position, so groups may be
 * removed only before the other two are made. mostCentral chooses the story whose text stands for
 * a moment or for a whole event.
 */
#include "indexer/events/event_builder.h"

#include "indexer/events/event_ids.h"
#include "indexer/events/event_moments.h"
#include "indexer/events/report_cues.h"
#include "news_data/iso_date_time.h"

#include <algorithm>
#include <optional>

namespace halcyra::indexer {
namespace {

using Json = nlohmann::ordered_json;

constexpr qint64 ongoingMs = 24LL * 3600 * 1000;

std::string text(const QString& value) {
    return value.toStdString();
}

// The member most similar to the centroid of `members`, among the reader-ready ones when there are.
std::optional<std::size_t> mostCentral(const std::vector<std::size_t>& members,
                                       const std::vector<NewsArticle>& stories, const ReportVectors& vectors,
                                       bool needsSummary = false) {
    // The centroid covers all members, including those the loop below passes over, so the choice
    // is measured against the whole group.
    Centroid centroid;
    for (const std::size_t m : members)
        centroid.add(vectors.vectors[m]);
    const bool anyReady =
        std::any_of(members.begin(), members.end(), [&](std::size_t m) { return stories[m].reader_ready(); });
    std::size_t best = members.size();
    double bestSimilarity = -1;
    for (std::size_t k = 0; k < members.size(); ++k) {
        const NewsArticle& story = stories[members[k]];
        // The two conditions add up: when some member is reader-ready, one that is not is passed
        // over even if it alone has a summary.
        if ((anyReady && !story.reader_ready()) || (needsSummary && story.summary().trimmed().isEmpty()))
            continue;
        const double similarity = centroid.cosine(vectors.vectors[members[k]]);
        // The strict comparison keeps the earlier member on a tie, so the result follows the order
        // of `members`.
        if (similarity > bestSimilarity)
            best = k, bestSimilarity = similarity;
    }
    // Without needsSummary a non-empty list has at least one candidate, and callers that
    // dereference the result directly rely on that. With it, nothing may be left.
    if (best == members.size())
        return std::nullopt;
    return members[best];
}

// `moment` must not be empty. Its first story gives the node id, the time and the reaction flag,
// so the node id stays the same between runs as long as the same article opens the moment.
Json momentJson(const std::vector<std::size_t>& moment, int index, int count,
                const std::vector<NewsArticle>& stories, const ReportVectors& vectors,
                const std::vector<bool>& reaction, const EventOptions& options) {
    const NewsArticle& headline = stories[*mostCentral(moment, stories, vectors)];
    bool official = false;
    int analyses = 0;
    // One report from an official source makes the whole moment official, whereas analyses are
    // counted so that they can be weighed against the moment's size.
    for (const std::size_t m : moment) {
        official = official || options.officialSources.contains(stories[m].source_id());
        analyses +=
            isAnalysis(stories[m].title() + u'\n' + stories[m].summary(), stories[m].language()) ? 1 : 0;
    }
    std::vector<std::size_t> listed = moment;
    // Reader-ready stories move to the front, and both parts keep their order. With a limit of 2,
    // the stories a (not ready), b and c (ready) give b and c.
    std::stable_partition(listed.begin(), listed.end(),
                          [&](std::size_t m) { return stories[m].reader_ready(); });
    // The lower bound of 1 keeps at least one source, and it stops a negative setting from turning
    // into a huge unsigned size.
    listed.resize(std::min(listed.size(), std::size_t(std::max(1, options.sourcesPerMoment))));
    Json sources = Json::array();
    for (const std::size_t m : listed)
        sources.push_back(stories[m].toJson());
    return Json{{"node_id", text(QStringLiteral("n-") + stories[moment.front()].article_id())},
                {"headline", text(headline.title())},
                {"classification", text(momentClassification(official, analyses, int(moment.size())))},
                {"phase", text(momentPhase(index, count, reaction[moment.front()]))},
                {"occurred_at", text(formatUtcTimestamp(stories[moment.front()].published_at()))},
                {"sources", std::move(sources)}};
}

} // namespace

std::vector<EventRecord> buildEvents(const std::vector<NewsArticle>& stories, const EventOptions& options,
                                     const QHash<QString, QString>& earlierIds) {
    std::vector<ReportText> reports;
    reports.reserve(stories.size());
    for (const NewsArticle& story : stories)
        reports.push_back({story.title(), story.summary(), story.language(), story.source_id(),
                           story.published_at().toMSecsSinceEpoch()});
    const ReportVectors vectors = weighReports(reports);
    std::vector<std::vector<std::size_t>> groups = groupReports(reports, vectors, options.grouping);
    // Done before ids are assigned, so a group that is left out takes no event id.
    if (options.needsReaderReady)
        std::erase_if(groups, [&](const std::vector<std::size_t>& group) {
            return std::none_of(group.begin(), group.end(),
                                [&](std::size_t m) { return stories[m].reader_ready(); });
        });

    std::vector<QStringList> members;
    members.reserve(groups.size());
    for (const auto& group : groups) {
        QStringList ids;
        for (const std::size_t m : group)
            ids.append(stories[m].article_id());
        members.push_back(std::move(ids));
    }
    // ids[e] belongs to members[e], and thereby to groups[e].
    const std::vector<QString> ids = assignEventIds(members, earlierIds);

    // Indexed by story, not by place in a group, as splitMoments and momentJson expect. Stories
    // outside every group stay false.
    std::vector<bool> reaction(stories.size(), false);
    for (const auto& group : groups)
        for (const std::size_t m : group)
            reaction[m] =
                isReaction(stories[m].title() + u'\n' + stories[m].summary(), stories[m].language());

    std::vector<EventRecord> events;
    events.reserve(groups.size());
    for (std::size_t e = 0; e < groups.size(); ++e) {
        const std::vector<std::size_t>& group = groups[e];
        const std::vector<std::vector<std::size_t>> moments = splitMoments(group, reports, vectors, reaction);
        Json nodes = Json::array();
        for (std::size_t n = 0; n < moments.size(); ++n)
            nodes.push_back(
                momentJson(moments[n], int(n), int(moments.size()), stories, vectors, reaction, options));

        const NewsArticle& central = stories[*mostCentral(group, stories, vectors)];
        // When no candidate has a summary, the central story's title becomes the overview and its
        // publisher the overview source, so text and source still come from the same story.
        const std::optional<std::size_t> summarised = mostCentral(group, stories, vectors, true);
        const NewsArticle& overview = summarised ? stories[*summarised] : central;
        QDateTime updated = stories[group.front()].published_at();
        QSet<QString> sources;
        for (const std::size_t m : group) {
            updated = std::max(updated, stories[m].published_at());
            sources.insert(stories[m].source_id());
        }
        // The comparison is strict: a last report exactly 24 hours older than `now` no longer
        // counts as ongoing. Without a valid `now`, no event is ongoing.
        const bool ongoing = options.now.isValid() &&
                             updated.toMSecsSinceEpoch() > options.now.toMSecsSinceEpoch() - ongoingMs;
        Json json{{"event_id", text(ids[e])},
                  {"title", text(central.title())},
                  {"title_source", text(central.publisherName())},
                  {"overview", text(summarised ? overview.summary() : central.title())},
                  {"overview_source", text(overview.publisherName())},
                  {"started_at", text(formatUtcTimestamp(stories[group.front()].published_at()))},
                  {"updated_at", text(formatUtcTimestamp(updated))},
                  {"ongoing", ongoing},
                  {"report_count", qint64(group.size())},
                  {"node_count", qint64(moments.size())},
                  {"source_count", qint64(sources.size())},
                  {"nodes", std::move(nodes)}};
        events.push_back({ids[e], stories[group.front()].language(), updated, members[e], std::move(json)});
    }
    // Sorting comes last because the steps above match groups, members and ids by position. Events
    // with the same update time are ordered by id, so their order does not depend on how the
    // groups came out.
    std::stable_sort(events.begin(), events.end(), [](const EventRecord& a, const EventRecord& b) {
        return a.updatedAt != b.updatedAt ? a.updatedAt > b.updatedAt : a.eventId < b.eventId;
    });
    return events;
}

} // namespace halcyra::indexer
