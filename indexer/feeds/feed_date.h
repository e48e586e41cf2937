#pragma once

// The dates feeds write, read into UTC:
//   - RFC 822 and its descendants as RSS uses them ("Tue, 15 Dec 2026 08:00:00 GMT"), with what real feeds
//     make of it: a missing or wrong weekday, weekdays and months spelt out or misspelt ("Thurs", "Sept",
//     "December"), a missing seconds field, two-digit years (00-49 are 20xx, 50-99 19xx), the US and
//     military zone names, numeric zones (+hhmm, +hh:mm, +hh, "GMT+0100"), a missing zone (UTC), a
//     comment such as "(UTC)", dashes between the date's parts, a month before the day, AM/PM;
//   - RFC 3339 and W3CDTF as Atom and RDF use them, partial dates included ("2026", "2026-12",
//     "2026-12-15"), with a space for the "T", a zone without its colon or none at all (UTC), any number
//     of fraction digits, and the basic form without separators ("20261215T080000Z");
//   - seconds since 1970 written as a number.
// Fields are range-checked (no 31 April, no minute 60); hour 24:00:00 is the next day's midnight and a
// leap second is read as second 59.

#include <QDateTime>
#include <QStringView>

#include <optional>

namespace halcyra::indexer {

// The instant in UTC (Qt::UTC); nothing when the text holds no date that can be read (the
// caller then uses the time it first saw the item).
std::optional<QDateTime> parseFeedDate(QStringView text);

} // namespace halcyra::indexer
