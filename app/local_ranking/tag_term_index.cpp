/*
 * Builds a trie from the weighted terms once, in the constructor, and then answers each sum() call
 * by walking it. The terms are sorted first, and a term's position in that order is its identity
 * everywhere: it is stored in the trie nodes, collected as a match and used to look up the weight.
 * Nodes and edges sit in flat vectors and refer to each other by index, with node 0 as the root.
 * After construction nothing changes, and sum() only reads.
 */
#include "local_ranking/tag_term_index.h"

#include <QVarLengthArray>

#include <algorithm>

namespace halcyra {
namespace {

bool isLetter(char16_t c) {
    return c >= u'a' && c <= u'z';
}

// std::popcount becomes a library call on the baseline x86-64 target; this stays inline.
int bitCount(quint32 x) {
    // Adds neighbouring bits in pairs, then in fours, then in bytes; the multiplication gathers
    // the byte sums in the top byte. For 0x00080005 the steps give 0x00040005, then 0x00010002,
    // and the top byte ends as 3.
    x = x - ((x >> 1) & 0x55555555u);
    x = (x & 0x33333333u) + ((x >> 2) & 0x33333333u);
    return int((((x + (x >> 4)) & 0x0F0F0F0Fu) * 0x01010101u) >> 24);
}

} // namespace

TagTermIndex::TagTermIndex(const QHash<QString, double>& weights) {
    terms_.reserve(size_t(weights.size()));
    for (auto it = weights.begin(); it != weights.end(); ++it)
        terms_.push_back(it.key());
    std::sort(terms_.begin(), terms_.end());
    weights_.reserve(terms_.size());
    for (const QString& term : terms_)
        weights_.push_back(weights.value(term));
    build(0, int(terms_.size()), 0);
}

// Creates the node for the sorted terms [lo, hi) that share their first `depth` code units, then its
// children. A node's edges are reserved together before the children are built, so they stay contiguous.
int TagTermIndex::build(int lo, int hi, int depth) {
    const int self = int(nodes_.size());
    nodes_.push_back({});
    // Hash keys are unique and a prefix sorts before its extensions, so at most one term ends at
    // this node and it is the first in the range. Skipping it also keeps at(depth) below within
    // bounds. With "ai" and "air", the node at depth 2 takes "ai" and passes "air" on.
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
    Node& node = nodes_[size_t(self)];
    node.edgeBegin = edgeBegin;
    node.edgeEnd = edgeBegin + int(groups.size());
    node.firstLetterEdge = node.edgeEnd;
    edgeChars_.resize(edgeChars_.size() + groups.size());
    edgeTargets_.resize(edgeTargets_.size() + groups.size());
    for (size_t g = 0; g < groups.size(); ++g) {
        const char16_t c = groups[g].c;
        edgeChars_[size_t(edgeBegin) + g] = c;
        if (isLetter(c)) {
            node.letters |= 1u << (c - u'a');
            node.firstLetterEdge = std::min(node.firstLetterEdge, edgeBegin + int(g));
        }
    }
    // `node` is not used below: building the children grows nodes_.
    for (size_t g = 0; g < groups.size(); ++g) {
        const int target = build(groups[g].lo, groups[g].hi, depth + 1);
        edgeTargets_[size_t(edgeBegin) + g] = target;
    }
    return self;
}

inline int TagTermIndex::child(const Node& node, char16_t c) const {
    if (isLetter(c)) {
        const quint32 bit = 1u << (c - u'a');
        // Letters are adjacent in the sorted edges, so the rank among the set bits gives the
        // offset. With children 'a', 'c' and 't', looking up 't' counts two lower bits and reads
        // firstLetterEdge + 2.
        return node.letters & bit
                   ? edgeTargets_[size_t(node.firstLetterEdge + bitCount(node.letters & (bit - 1)))]
                   : -1;
    }
    if (node.edgeEnd - node.edgeBegin <= 8) {
        for (int edge = node.edgeBegin; edge < node.edgeEnd; ++edge)
            if (edgeChars_[size_t(edge)] == c)
                return edgeTargets_[size_t(edge)];
        return -1;
    }
    const auto begin = edgeChars_.begin() + node.edgeBegin;
    const auto end = edgeChars_.begin() + node.edgeEnd;
    const auto it = std::lower_bound(begin, end, c);
    return it != end && *it == c ? edgeTargets_[size_t(it - edgeChars_.begin())] : -1;
}

double TagTermIndex::sum(QStringView lowerTitle, const QStringList& lowerTags) const {
    if (terms_.empty())
        return 0.0;
    QVarLengthArray<int, 64> matched;
    if (nodes_.front().term >= 0) // the empty term occurs in every title
        matched.push_back(nodes_.front().term);
    for (const QString& tag : lowerTags) {
        int node = 0;
        for (qsizetype at = 0; node >= 0 && at < tag.size(); ++at)
            node = child(nodes_[size_t(node)], tag[at].unicode());
        if (node >= 0 && nodes_[size_t(node)].term >= 0)
            matched.push_back(nodes_[size_t(node)].term);
    }
    const qsizetype length = lowerTitle.size();
    for (qsizetype start = 0; start < length; ++start) {
        int node = child(nodes_.front(), lowerTitle[start].unicode());
        // Every node on the way may end a term, so shorter matches are collected before moving on:
        // in "air", the start at 0 finds both "ai" and "air".
        for (qsizetype at = start + 1; node >= 0; ++at) {
            if (nodes_[size_t(node)].term >= 0)
                matched.push_back(nodes_[size_t(node)].term);
            node = at < length ? child(nodes_[size_t(node)], lowerTitle[at].unicode()) : -1;
        }
    }
    // Sorting the indexes restores the terms' order, which fixes the order of the floating-point
    // additions, and brings repeats together so that unique() can drop them.
    std::sort(matched.begin(), matched.end());
    matched.erase(std::unique(matched.begin(), matched.end()), matched.end());
    double total = 0.0;
    for (const int term : matched)
        total += weights_[size_t(term)];
    return total;
}

} // namespace halcyra
