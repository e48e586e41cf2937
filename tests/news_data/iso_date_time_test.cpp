/*
 * Pins down which date texts parse and how instants are written back. Parsing yields microseconds
 * since the epoch, or nullopt for text outside the accepted forms; formatting takes a local
 * QDateTime and prints UTC with three decimals. Most accepted texts are variants of one instant,
 * march7, so the expected value shows what a variant changes.
 */
#include "news_data/iso_date_time.h"

#include <gtest/gtest.h>

using namespace halcyra;

namespace {

constexpr qint64 march7 = 1'772'871'300'000'000; // 2026-03-07T08:15:00Z in microseconds

// Text without a zone is read as local time, so its expected value is worked out through Qt in the
// machine's own zone and cannot be a constant.
qint64 localMicros(int y, int mo, int d, int h, int mi, int s) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::LocalTime).toMSecsSinceEpoch() * 1000;
}

} // namespace

TEST(IsoDateTime, AcceptsTheIso8601Forms) {
    // Offsets are taken off: 13:45 at +05:30 is 08:15 UTC. Digits past the sixth decimal are cut,
    // not rounded, so .1234569 adds 123456 microseconds.
    const struct {
        const char* text;
        qint64 micros;
    } cases[] = {
        {"2026-03-07T08:15:00Z", march7},
        {"2026-03-07T08:15:00z", march7},
        {"2026-03-07 08:15:00Z", march7},
        {"20260307T081500Z", march7},
        {"2026-03-07T08:15Z", march7},
        {"2026-03-07T08Z", march7 - 15 * 60'000'000LL},
        {"2026-03-07T08:15:00.5Z", march7 + 500'000},
        {"2026-03-07T08:15:00,000001Z", march7 + 1},
        {"2026-03-07T08:15:00.1234569Z", march7 + 123'456},
        {"2026-03-07T10:15:00+02:00", march7},
        {"2026-03-07T10:15:00+0200", march7},
        {"2026-03-07T06:15:00-02", march7},
        {"2026-03-07T13:45:00+05:30", march7},
        {"1969-12-31T23:59:59.999999Z", -1},
        {"2024-02-29T00:00:00Z", 1'709'164'800'000'000},
        {"2026-03-07T08:15:00", localMicros(2026, 3, 7, 8, 15, 0)},
        {"2026-03-07", localMicros(2026, 3, 7, 0, 0, 0)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseIsoDateTimeMicros(QString::fromLatin1(c.text)), c.micros) << c.text;
}

TEST(IsoDateTime, RejectsAnythingElse) {
    // Nothing rolls over or gets trimmed: hour 24, second 60, an offset of 24 hours, outer white
    // space, a point without digits and a zone on a bare date are refused.
    for (const char* text : {"",
                             " 2026-03-07T08:15:00Z",
                             "2026-03-07T08:15:00Z ",
                             "2026-3-7",
                             "26-03-07",
                             "2026-13-01",
                             "2026-00-10",
                             "2026-04-31",
                             "2025-02-29",
                             "2026-03-07T24:00:00Z",
                             "2026-03-07T08:60:00Z",
                             "2026-03-07T08:15:60Z",
                             "2026-03-07T08:15:00+24:00",
                             "2026-03-07T08:15:00+02:60",
                             "2026-03-07T08:15:00.Z",
                             "2026-03-07Z",
                             "2026-03-07T08:15:00 UTC",
                             "next Tuesday",
                             "null",
                             "1772871300"})
        EXPECT_EQ(parseIsoDateTimeMicros(QString::fromLatin1(text)), std::nullopt) << text;
}

TEST(IsoDateTime, FormatsInUtcWithMilliseconds) {
    EXPECT_EQ(formatUtcTimestamp(localDateTimeFromMicros(march7)), "2026-03-07T08:15:00.000Z");
    EXPECT_EQ(formatUtcTimestamp(localDateTimeFromMicros(march7 + 42'999)), "2026-03-07T08:15:00.042Z");
    // One microsecond before the epoch has to round down to 23:59:59.999; cutting toward zero
    // would print the epoch itself.
    EXPECT_EQ(formatUtcTimestamp(localDateTimeFromMicros(-1)), "1969-12-31T23:59:59.999Z");
    EXPECT_EQ(formatUtcTimestamp(localDateTimeFromMicros(0)), "1970-01-01T00:00:00.000Z");
}
