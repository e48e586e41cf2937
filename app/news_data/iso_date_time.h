#pragma once

// ISO 8601 date-times as the news data server writes them.
//
// Accepted: a date (YYYY-MM-DD or YYYYMMDD), optionally followed by "T" or a space and a time
// (HH, HH:MM, HH:MM:SS, with an optional fraction after "." or ","; the colons may be left out),
// optionally followed by "Z" or an offset (+HH, +HH:MM, +HHMM). Fields are range-checked (no
// 31 April, no hour 24). Without a zone the time is local time. Fraction digits beyond the
// microsecond are dropped.

#include <QDateTime>
#include <QStringView>

#include <optional>

namespace halcyra {

// Microseconds since the Unix epoch, or none when the text is not such a date-time.
std::optional<qint64> parseIsoDateTimeMicros(QStringView text);

// The instant as a local date-time (millisecond precision, rounded toward the past).
QDateTime localDateTimeFromMicros(qint64 micros);

// The instant in UTC as 2026-03-07T08:15:00.000Z. A QDateTime holds whole milliseconds, so the
// three digits of microseconds that the format allows when they are not zero never appear.
QString formatUtcTimestamp(const QDateTime& dateTime);

} // namespace halcyra
