/*
 * Turns scroll positions into throttled progress writes, and the time open plus the furthest
 * progress into at most one closing signal.
 */
#include "reader_screen/reading_progress.h"

#include <algorithm>

namespace halcyra {

namespace {

constexpr qint64 dwellFromSeconds = 4;
constexpr double skipBelowProgress = 0.15;

} // namespace

std::optional<ReadingProgress::Write> ReadingProgress::scrolled(double offset, double extent, qint64 nowMs) {
    // The negated test also turns away a NaN extent.
    if (!(extent > 0))
        return std::nullopt;
    // A throttled call returns before maximum_ and the completion flag are touched, so its
    // position leaves no trace.
    if (lastWriteMs_ && nowMs - *lastWriteMs_ < throttleMs)
        return std::nullopt;
    lastWriteMs_ = nowMs;
    const double progress = std::clamp(offset / extent, 0.0, 1.0);
    maximum_ = std::max(maximum_, progress);
    Write write{progress, false};
    if (progress >= completionMark && !completionRecorded_) {
        completionRecorded_ = true;
        write.complete = true;
    }
    return write;
}

std::optional<ClosingSignal> closingSignal(qint64 openMs, double maximumProgress) {
    // Whole seconds only: 3999 ms counts as 3, short of a dwell, and at progress 0.2 gives no
    // signal.
    const qint64 seconds = std::max<qint64>(openMs, 0) / 1000;
    if (seconds >= dwellFromSeconds)
        return ClosingSignal{QStringLiteral("dwell"), double(seconds)};
    if (maximumProgress < skipBelowProgress)
        return ClosingSignal{QStringLiteral("skip"), 1};
    return std::nullopt;
}

} // namespace halcyra
