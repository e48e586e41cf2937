#pragma once

// Reports as weighted term vectors, the ground on which event grouping measures similarity.
//
// A report's terms are the eventTerms of its title and, at half the weight, of its summary. Terms that
// another report of its language shares are terms of the vector; the words no other report has cannot
// tie it to one, so they count together, at half their weight, as one term of the report's own (a
// negative id, -1 - its index, that no other vector holds): it lengthens the vector, and the centroids
// it joins, without matching anything, so that a report that shares only a place name with an event is
// not taken for one of its reports. A term's weight is (1 + ln tf) · idf · boost, with idf = ln(N / df)
// over the reports of the same language in the set, so that words many reports use weigh little, and
// boosted 1.25× for names and numbers. The idf stops growing below a hundred reports (or a tenth of
// the set, when that is fewer): rarer is not more telling, and a big event's own name, which many
// reports of the window carry, must not weigh less than a word two unrelated reports happen to share. Each
// vector has unit length, so the dot product of two is their cosine similarity. A report's keys are its
// heaviest few terms: the terms by which similar reports and groups are looked up.
//
// A Centroid sums unit vectors; its cosine with a vector or another centroid is that of the mean.
// Never throws.

#include <QDateTime>
#include <QString>

#include <unordered_map>
#include <utility>
#include <vector>

namespace halcyra::indexer {

struct ReportText {
    QString title;
    QString summary;
    QString language;
    QString sourceId;
    qint64 publishedAtMs = 0;
};

// (term id, weight), ordered by term id, of unit length (empty for a report without shared terms).
using TermVector = std::vector<std::pair<int, float>>;

struct ReportVectors {
    std::vector<TermVector> vectors;
    std::vector<std::vector<int>> keys;
};

ReportVectors weighReports(const std::vector<ReportText>& reports);

double cosine(const TermVector& a, const TermVector& b);

class Centroid {
  public:
    void add(const TermVector& vector);
    void add(const Centroid& other);
    double cosine(const TermVector& vector) const;
    double cosine(const Centroid& other) const;
    // The term ids of the heaviest `count` terms.
    std::vector<int> heaviest(std::size_t count) const;

  private:
    std::unordered_map<int, double> sum_;
    double squaredNorm_ = 0;
};

} // namespace halcyra::indexer
