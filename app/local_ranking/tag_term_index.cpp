#include "local_ranking/tag_term_index.h"

#include <algorithm>

namespace halcyra {

TagTermIndex::TagTermIndex(const QHash<QString, double>& weights) {
    terms_.reserve(size_t(weights.size()));
    for (auto it = weights.begin(); it != weights.end(); ++it)
        terms_.push_back(it.key());
    std::sort(terms_.begin(), terms_.end());
    weights_.reserve(terms_.size());
    for (int i = 0; i < int(terms_.size()); ++i) {
        weights_.push_back(weights.value(terms_[size_t(i)]));
        termIndex_.insert(terms_[size_t(i)], i);
    }
    build(0, int(terms_.size()), 0);
}

// Creates the node for the sorted terms [lo, hi) that share their first `depth` code units, then its
// children. A node's edges are reserved together before the children are built, so they stay contiguous.
int TagTermIndex::build(int lo, int hi, int depth) {
    const int self = int(nodes_.size());
    nodes_.push_back({});
    if (lo < hi && terms_[size_t(lo)].size() == depth)
        nodes_[size_t(self)].term = lo++;
    struct Group {
        char16_t c;
        int lo, hi;
    };
    std::vector<Group> groups;
    while (lo < hi) {
        const char16_t c = terms_[size_t(lo)].at(depth).unicode();
        int end = lo + 1;
        while (end < hi && terms_[size_t(end)].at(depth).unicode() == c)
            ++end;
        groups.push_back({c, lo, end});
        lo = end;
    }
    const int edgeBegin = int(edgeChars_.size());
    nodes_[size_t(self)].edgeBegin = edgeBegin;
    nodes_[size_t(self)].edgeEnd = edgeBegin + int(groups.size());
    edgeChars_.resize(edgeChars_.size() + groups.size());
    edgeTargets_.resize(edgeTargets_.size() + groups.size());
    for (size_t g = 0; g < groups.size(); ++g) {
        edgeChars_[size_t(edgeBegin) + g] = groups[g].c;
        const int target = build(groups[g].lo, groups[g].hi, depth + 1);
        edgeTargets_[size_t(edgeBegin) + g] = target;
    }
    return self;
}

int TagTermIndex::child(const Node& node, char16_t c) const {
    const auto begin = edgeChars_.begin() + node.edgeBegin;
    const auto end = edgeChars_.begin() + node.edgeEnd;
    const auto it = std::lower_bound(begin, end, c);
    return it != end && *it == c ? edgeTargets_[size_t(it - edgeChars_.begin())] : -1;
}

double TagTermIndex::sum(QStringView lowerTitle, const QStringList& lowerTags) const {
    if (terms_.empty())
        return 0.0;
    std::vector<int> matched;
    if (nodes_.front().term >= 0) // the empty term occurs in every title
        matched.push_back(nodes_.front().term);
    for (const QString& tag : lowerTags) {
        const auto it = termIndex_.constFind(tag);
        if (it != termIndex_.constEnd())
            matched.push_back(*it);
    }
    const qsizetype length = lowerTitle.size();
    for (qsizetype start = 0; start < length; ++start) {
        int node = 0;
        for (qsizetype at = start; at < length; ++at) {
            node = child(nodes_[size_t(node)], lowerTitle[at].unicode());
            if (node < 0)
                break;
            if (nodes_[size_t(node)].term >= 0)
                matched.push_back(nodes_[size_t(node)].term);
        }
    }
    std::sort(matched.begin(), matched.end());
    matched.erase(std::unique(matched.begin(), matched.end()), matched.end());
    double total = 0.0;
    for (const int term : matched)
        total += weights_[size_t(term)];
    return total;
}

} // namespace halcyra
