#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

namespace halcyra {

// How far the reader of one screen has scrolled, and what that scroll writes: a progress write at most
// once per throttle period, and the "complete" signal once, the first time a written progress reaches
// the completion mark. Times are milliseconds of any one clock.
class ReadingProgress {
  public:
    static constexpr qint64 throttleMs = 1500;
    static constexpr double completionMark = 0.9;

    // What a scroll change writes.
    struct Write {
        double progress = 0;
        bool complete = false; // send "complete" now (only once per screen)
    };

    // A change of the scroll position to `offset` within a list that scrolls up to `extent`. Nothing is
    // written when the list does not scroll or when the last write is less than the throttle ago.
    std::optional<Write> scrolled(double offset, double extent, qint64 nowMs);

    // The highest progress written so far (0 before the first write).
    double maximum() const { return maximum_; }
    bool completionRecorded() const { return completionRecorded_; }

  private:
    std::optional<qint64> lastWriteMs_;
    double maximum_ = 0;
    bool completionRecorded_ = false;
};

// The signal a reader sends when it closes after `openMs` milliseconds, having reached `maximumProgress`:
// "skip" (value 1) when it was open for less than 4 whole seconds and barely scrolled, "dwell" with the
// whole seconds as value when it was open for 4 seconds or more, otherwise none.
struct ClosingSignal {
    QString kind;
    double value = 1;

    bool operator==(const ClosingSignal&) const = default;
};
std::optional<ClosingSignal> closingSignal(qint64 openMs, double maximumProgress);

} // namespace halcyra
