#include "event_timeline_screen/visible_nodes.h"

#include <algorithm>
#include <numeric>

namespace halcyra {

int keyMomentScore(const EventNode& node) {
    int score = 4 * int(node.sources().size());
    if (node.phase() == u"response_report")
        score += 5;
    if (node.classification() == u"media_report")
        score += 2;
    return score;
}

QList<int> visibleNodes(const QList<EventNode>& nodes, bool condensed) {
    const int count = int(nodes.size());
    QList<int> all(count);
    std::iota(all.begin(), all.end(), 0);
    if (!condensed || count < condensedThreshold)
        return all;

    // The nodes between the first and the last, highest score first; a stable sort keeps the earlier
    // of two equal scores ahead.
    QList<int> middle(all.begin() + 1, all.end() - 1);
    QList<int> scores(count);
    for (int i : middle)
        scores[i] = keyMomentScore(nodes[i]);
    std::stable_sort(middle.begin(), middle.end(), [&scores](int a, int b) { return scores[a] > scores[b]; });
    middle.resize(condensedCount - 2);

    QList<int> visible{0};
    std::sort(middle.begin(), middle.end());
    visible.append(middle);
    visible.append(count - 1);
    return visible;
}

} // namespace halcyra
