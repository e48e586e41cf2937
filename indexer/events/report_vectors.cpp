#include "indexer/events/report_vectors.h"

#include "indexer/events/event_terms.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <tuple>

namespace halcyra::indexer {
namespace {

constexpr double summaryShare = 0.5;
constexpr double nameBoost = 1.25;
// A term carried by at most this many reports (and at most a tenth of them) is as telling as any rarer
// one (see the header).
constexpr double rareEnough = 100;
constexpr std::size_t keyCount = 6;
// How much of its weight a word no other report has adds to the length of a report's vector.
constexpr double unsharedShare = 0.25;

struct Counted {
    double frequency = 0;
    bool marked = false; // a name or a number somewhere in the report
};

} // namespace

ReportVectors weighReports(const std::vector<ReportText>& reports) {
    QHash<QString, int> ids;
    std::vector<std::unordered_map<int, Counted>> counts(reports.size());
    // Document frequency per language: language -> term id -> reports.
    QHash<QString, std::unordered_map<int, int>> frequency;
    QHash<QString, int> languageSize;
    for (std::size_t i = 0; i < reports.size(); ++i) {
        const ReportText& report = reports[i];
        const auto count = [&](const QString& text, double share) {
            for (const EventTerm& term : eventTerms(text, report.language)) {
                auto found = ids.constFind(term.text);
                if (found == ids.constEnd())
                    found = ids.insert(term.text, int(ids.size()));
                const int id = found.value();
                Counted& counted = counts[i][id];
                counted.frequency += share;
                counted.marked = counted.marked || term.name || term.number;
            }
        };
        count(report.title, 1.0);
        count(report.summary, summaryShare);
        std::unordered_map<int, int>& ofLanguage = frequency[report.language];
        for (const auto& [id, counted] : counts[i])
            ++ofLanguage[id];
        ++languageSize[report.language];
    }

    ReportVectors out;
    out.vectors.resize(reports.size());
    out.keys.resize(reports.size());
    for (std::size_t i = 0; i < reports.size(); ++i) {
        const std::unordered_map<int, int>& ofLanguage = frequency[reports[i].language];
        const double size = languageSize.value(reports[i].language);
        TermVector& vector = out.vectors[i];
        std::vector<std::tuple<double, int, int>> shared; // (weight, df, id)
        double squared = 0;
        double unshared = 0;
        for (const auto& [id, counted] : counts[i]) {
            const int df = ofLanguage.at(id);
            const double idf = std::log(size / std::max(double(df), std::min(rareEnough, size / 10)));
            const double weight =
                (1 + std::log(std::max(1.0, counted.frequency))) * idf * (counted.marked ? nameBoost : 1.0);
            if (weight <= 0)
                continue;
            if (df < 2) {
                unshared += (unsharedShare * weight) * (unsharedShare * weight);
                continue;
            }
            vector.emplace_back(id, float(weight));
            squared += weight * weight;
            shared.emplace_back(weight, df, id);
        }
        // The words no other report has tie the report to none, but they still say what else it is
        // about: together they are one term of the report's own (an id no other vector holds), which
        // lengthens its vector and the centroids it joins, so that one shared name alone is no match.
        if (unshared > 0 && !vector.empty()) {
            vector.emplace_back(-1 - int(i), float(std::sqrt(unshared)));
            squared += unshared;
        }
        std::sort(vector.begin(), vector.end());
        const double norm = std::sqrt(squared);
        for (auto& entry : vector)
            entry.second = float(entry.second / norm);
        // The heaviest first; of equal weights (capped idf), the rarest.
        std::sort(shared.begin(), shared.end(), [](const auto& a, const auto& b) {
            return std::get<0>(a) != std::get<0>(b) ? std::get<0>(a) > std::get<0>(b) : a < b;
        });
        for (std::size_t k = 0; k < std::min(keyCount, shared.size()); ++k)
            out.keys[i].push_back(std::get<2>(shared[k]));
    }
    return out;
}

double cosine(const TermVector& a, const TermVector& b) {
    double sum = 0;
    auto x = a.begin();
    auto y = b.begin();
    while (x != a.end() && y != b.end()) {
        if (x->first < y->first)
            ++x;
        else if (y->first < x->first)
            ++y;
        else
            sum += double(x->second) * y->second, ++x, ++y;
    }
    return sum;
}

void Centroid::add(const TermVector& vector) {
    for (const auto& [id, weight] : vector) {
        double& value = sum_[id];
        squaredNorm_ += (value + weight) * (value + weight) - value * value;
        value += weight;
    }
}

void Centroid::add(const Centroid& other) {
    for (const auto& [id, weight] : other.sum_) {
        double& value = sum_[id];
        squaredNorm_ += (value + weight) * (value + weight) - value * value;
        value += weight;
    }
}

double Centroid::cosine(const TermVector& vector) const {
    if (squaredNorm_ <= 0)
        return 0;
    double sum = 0;
    for (const auto& [id, weight] : vector) {
        const auto found = sum_.find(id);
        if (found != sum_.end())
            sum += found->second * weight;
    }
    return sum / std::sqrt(squaredNorm_);
}

double Centroid::cosine(const Centroid& other) const {
    if (squaredNorm_ <= 0 || other.squaredNorm_ <= 0)
        return 0;
    const Centroid& small = sum_.size() <= other.sum_.size() ? *this : other;
    const Centroid& large = &small == this ? other : *this;
    double sum = 0;
    for (const auto& [id, weight] : small.sum_) {
        const auto found = large.sum_.find(id);
        if (found != large.sum_.end())
            sum += found->second * weight;
    }
    return sum / std::sqrt(squaredNorm_ * other.squaredNorm_);
}

std::vector<int> Centroid::heaviest(std::size_t count) const {
    std::vector<std::pair<double, int>> all;
    all.reserve(sum_.size());
    for (const auto& [id, weight] : sum_)
        if (id >= 0) // a report's own term (its unshared words) ties it to nothing
            all.emplace_back(weight, id);
    const std::size_t n = std::min(count, all.size());
    std::partial_sort(all.begin(), all.begin() + std::ptrdiff_t(n), all.end(),
                      [](const auto& a, const auto& b) {
                          return a.first != b.first ? a.first > b.first : a.second < b.second;
                      });
    std::vector<int> out;
    for (std::size_t k = 0; k < n; ++k)
        out.push_back(all[k].second);
    return out;
}

} // namespace halcyra::indexer
