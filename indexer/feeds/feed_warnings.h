#pragma once

// The faults read past while parsing one feed. Faults of one kind make one line (the first one's text and
// how many more there were), so that a fault repeated on every item does not bury the others; at most
// limits::warningsPerFeed lines are kept.

#include <QString>
#include <QStringList>

#include <vector>

namespace halcyra::indexer {

class FeedWarnings {
  public:
    // `kind` groups the faults that make one line; `text` describes this one.
    void add(const QString& kind, const QString& text);
    QStringList lines() const;

  private:
    struct Line {
        QString kind;
        QString text;
        int more = 0;
    };
    std::vector<Line> lines_;
    int dropped_ = 0;
};

} // namespace halcyra::indexer
