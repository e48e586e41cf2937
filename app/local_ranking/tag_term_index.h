#pragma once

// The profile's tag terms arranged for the ranking's tag-interest lookup. A term counts for an article when
// it equals one of the article's lower-cased tags or occurs anywhere in its lower-cased title. Instead of
// testing every term against every title, the terms form a trie that is walked from each position of the
// title, so the cost per article depends on the title's length (and the 60-character term limit), not on
// the number of terms. The result is exactly that of the plain scan over the terms in sorted order.

#include <QHash>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

namespace halcyra {

class TagTermIndex {
  public:
    TagTermIndex() = default;
    explicit TagTermIndex(const QHash<QString, double>& weights);

    // The sum of the weights of the terms that equal one of `lowerTags` or occur in `lowerTitle`, each term
    // counted once, added in the terms' sorted (UTF-16 code unit) order.
    double sum(QStringView lowerTitle, const QStringList& lowerTags) const;

  private:
    struct Node {
        int edgeBegin = 0; // children: edgeChars_/edgeTargets_[edgeBegin, edgeEnd), sorted by character
        int edgeEnd = 0;
        int term = -1; // the term that ends here, if any
        // The children for 'a' to 'z', the characters of most lower-cased titles, found without a search:
        // bit n is set when there is a child for 'a' + n, and its edge is firstLetterEdge plus the number
        // of lower bits set.
        quint32 letters = 0;
        int firstLetterEdge = 0;
    };

    int build(int lo, int hi, int depth);
    int child(const Node& node, char16_t c) const;

    std::vector<QString> terms_; // sorted
    std::vector<double> weights_;
    std::vector<Node> nodes_;
    std::vector<char16_t> edgeChars_;
    std::vector<int> edgeTargets_;
};

} // namespace halcyra
