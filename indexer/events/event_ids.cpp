/*
 * Hands out event ids in two passes. The first goes from the largest event down and lets each one
 * claim an earlier id by the votes of its reports. The second names the events that got none, once
 * the kept ids are all known.
 */
#include "indexer/events/event_ids.h"

#include <QSet>

#include <algorithm>
#include <numeric>

namespace halcyra::indexer {

std::vector<QString> assignEventIds(const std::vector<QStringList>& events,
                                    const QHash<QString, QString>& earlier) {
    std::vector<std::size_t> order(events.size());
    std::iota(order.begin(), order.end(), std::size_t(0));
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return events[a].size() > events[b].size(); });

    std::vector<QString> ids(events.size());
    QSet<QString> taken;
    std::vector<std::size_t> fresh;
    for (const std::size_t e : order) {
        // Earlier ids by how many of the event's reports had them; ties to the one met first.
        std::vector<std::pair<QString, int>> votes;
        for (const QString& article : events[e]) {
            const QString id = earlier.value(article);
            if (id.isEmpty())
                continue;
            auto found =
                std::find_if(votes.begin(), votes.end(), [&](const auto& v) { return v.first == id; });
            if (found == votes.end())
                votes.emplace_back(id, 1);
            else
                ++found->second;
        }
        std::stable_sort(votes.begin(), votes.end(),
                         [](const auto& a, const auto& b) { return a.second > b.second; });
        // An event whose favourite id is already claimed falls back to the next one voted for, so
        // the smaller half of a split can still keep another earlier id.
        for (const auto& [id, count] : votes) {
            if (!taken.contains(id)) {
                ids[e] = id;
                taken.insert(id);
                break;
            }
        }
        if (ids[e].isEmpty())
            fresh.push_back(e);
    }
    for (const std::size_t e : fresh) {
        const QString base = QStringLiteral("ev-") + events[e].value(0);
        QString id = base;
        // A kept id may already bear this name: with "ev-a" taken, a new event that starts with
        // article a becomes "ev-a-2", or "ev-a-3" if that is taken too.
        for (int n = 2; taken.contains(id); ++n)
            id = base + u'-' + QString::number(n);
        ids[e] = id;
        taken.insert(id);
    }
    return ids;
}

} // namespace halcyra::indexer
