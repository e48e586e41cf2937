// The dates feeds write, as RSS, Atom, RDF and JSON Feed write them and as real feeds get them wrong.

#include "indexer/feeds/feed_date.h"

#include <gtest/gtest.h>

namespace halcyra::indexer::testing {
namespace {

struct DateRow {
    const char* written;
    const char* utc; // ISO 8601 with milliseconds; nullptr: no date
};

std::string read(const char* written) {
    const std::optional<QDateTime> date = parseFeedDate(QString::fromUtf8(written));
    if (!date)
        return "(none)";
    EXPECT_TRUE(date->toString(Qt::ISODate).endsWith(u'Z')) << written; // in UTC
    return date->toString(Qt::ISODateWithMs).toStdString();
}

void expectRows(const std::vector<DateRow>& rows) {
    for (const DateRow& row : rows)
        EXPECT_EQ(read(row.written), row.utc ? row.utc : "(none)") << '"' << row.written << '"';
}

TEST(FeedDate, Rfc822AsRssWritesIt) {
    expectRows({
        {"Tue, 15 Dec 2026 08:00:00 GMT", "2026-12-15T08:00:00.000Z"},
        {"Tue, 15 Dec 2026 08:00:00 +0000", "2026-12-15T08:00:00.000Z"},
        {"Tue, 15 Dec 2026 09:30:00 +0130", "2026-12-15T08:00:00.000Z"},
        {"Tue, 15 Dec 2026 03:00:00 -0500", "2026-12-15T08:00:00.000Z"},
        {"Tue, 15 Dec 2026 08:00:00 UT", "2026-12-15T08:00:00.000Z"},
        {"Tue, 15 Dec 2026 08:00:00 Z", "2026-12-15T08:00:00.000Z"},
        // The US zones of RFC 822, standard and daylight time.
        {"Tue, 15 Dec 2026 03:00:00 EST", "2026-12-15T08:00:00.000Z"},
        {"Tue, 15 Dec 2026 04:00:00 EDT", "2026-12-15T08:00:00.000Z"},
        {"Tue, 15 Dec 2026 02:00:00 CST", "2026-12-15T08:00:00.000Z"},
        {"Tue, 15 Dec 2026 03:00:00 CDT", "2026-12-15T08:00:00.000Z"},
        {"Tue, 15 Dec 2026 01:00:00 MST", "2026-12-15T08:00:00.000Z"},
        {"Tue, 15 Dec 2026 02:00:00 MDT", "2026-12-15T08:00:00.000Z"},
        {"Tue, 15 Dec 2026 00:00:00 PST", "2026-12-15T08:00:00.000Z"},
        {"Tue, 15 Dec 2026 01:00:00 PDT", "2026-12-15T08:00:00.000Z"},
        // Military letters, as the military zones define them: A is an hour east, N an hour west.
        {"Tue, 15 Dec 2026 09:00:00 A", "2026-12-15T08:00:00.000Z"},
        {"Tue, 15 Dec 2026 20:00:00 M", "2026-12-15T08:00:00.000Z"},
        {"Tue, 15 Dec 2026 07:00:00 N", "2026-12-15T08:00:00.000Z"},
        {"Mon, 14 Dec 2026 20:00:00 Y", "2026-12-15T08:00:00.000Z"},
        // Zones of other places, a zone name with an offset, a zone nobody knows (UTC, as RFC 2822 says).
        {"Tue, 15 Dec 2026 09:00:00 CET", "2026-12-15T08:00:00.000Z"},
        {"Tue, 15 Dec 2026 13:30:00 IST", "2026-12-15T08:00:00.000Z"},
        {"Tue, 15 Dec 2026 17:00:00 JST", "2026-12-15T08:00:00.000Z"},
        {"Tue, 15 Dec 2026 09:00:00 GMT+0100", "2026-12-15T08:00:00.000Z"},
        {"Tue, 15 Dec 2026 09:00:00 GMT+01:00", "2026-12-15T08:00:00.000Z"},
        {"Tue, 15 Dec 2026 08:00:00 XYZT", "2026-12-15T08:00:00.000Z"},
    });
}

TEST(FeedDate, Rfc822AsFeedsMisspellIt) {
    expectRows({
        {"Tue, 15 Dec 2026 08:00 GMT", "2026-12-15T08:00:00.000Z"},    // no seconds
        {"15 Dec 2026 08:00:00 GMT", "2026-12-15T08:00:00.000Z"},      // no weekday
        {"Fri, 15 Dec 2026 08:00:00 GMT", "2026-12-15T08:00:00.000Z"}, // the wrong weekday
        {"Tuesday, 15 December 2026 08:00:00 GMT", "2026-12-15T08:00:00.000Z"},
        {"Tues, 15 Sept 2026 08:00:00 GMT", "2026-09-15T08:00:00.000Z"},
        {"Thurs, 15 June 2026 08:00:00 GMT", "2026-06-15T08:00:00.000Z"},
        {"Weds, 15 Jul. 2026 08:00:00 GMT", "2026-07-15T08:00:00.000Z"},
        {"tue, 15 dec 2026 08:00:00 gmt", "2026-12-15T08:00:00.000Z"}, // lower case
        {"Tue,15 Dec 2026 08:00:00 GMT", "2026-12-15T08:00:00.000Z"},  // no blank after the comma
        {"Tue, 5 Dec 2026 8:00:00 GMT", "2026-12-05T08:00:00.000Z"},   // one-digit day and hour
        {"Tue, 15 Dec 26 08:00:00 GMT", "2026-12-15T08:00:00.000Z"},   // two-digit years
        {"Wed, 15 Dec 99 08:00:00 GMT", "1999-12-15T08:00:00.000Z"},
        {"Tue, 15 Dec 2026 08:00:00", "2026-12-15T08:00:00.000Z"}, // no zone: UTC
        {"Tue, 15 Dec 2026 08:00:00 +0000 (UTC)", "2026-12-15T08:00:00.000Z"},
        {"Tue, 15 Dec 2026 09:00:00+0100", "2026-12-15T08:00:00.000Z"}, // zone written onto the time
        {"Tue, 15-Dec-2026 08:00:00 GMT", "2026-12-15T08:00:00.000Z"},
        {"Dec 15, 2026 08:00:00 GMT", "2026-12-15T08:00:00.000Z"}, // month first
        {"December 15, 2026 8:00 AM", "2026-12-15T08:00:00.000Z"},
        {"December 15, 2026 8:00 PM EST", "2026-12-16T01:00:00.000Z"},
        {"Tue, 15 Dec 2026 12:00 a.m.", "2026-12-15T00:00:00.000Z"},
        {"15 Dec 2026", "2026-12-15T00:00:00.000Z"},                   // a date alone
        {"Tue, 15 Dec 2026 08:00:60 GMT", "2026-12-15T08:00:59.000Z"}, // a leap second
        {"Tue, 15 Dec 2026 24:00:00 GMT", "2026-12-16T00:00:00.000Z"},
    });
}

TEST(FeedDate, Rfc3339AndW3cdtf) {
    expectRows({
        {"2026-12-15T08:00:00Z", "2026-12-15T08:00:00.000Z"},
        {"2026-12-15T08:00:00.123456Z", "2026-12-15T08:00:00.123Z"},
        {"2026-12-15T08:00:00.5Z", "2026-12-15T08:00:00.500Z"},
        {"2026-12-15T10:00:00+02:00", "2026-12-15T08:00:00.000Z"},
        {"2026-12-15T02:30:00-05:30", "2026-12-15T08:00:00.000Z"},
        {"2026-12-15t08:00:00z", "2026-12-15T08:00:00.000Z"},
        {"2026-12-15T08:00Z", "2026-12-15T08:00:00.000Z"}, // W3CDTF minutes
        {"2026-12-15", "2026-12-15T00:00:00.000Z"},        // partial dates
        {"2026-12", "2026-12-01T00:00:00.000Z"},
        {"2026", "2026-01-01T00:00:00.000Z"},
        // What feeds make of it: a blank for the T, no zone, a zone without colon or minutes, slashes,
        // the basic form, a blank before the zone.
        {"2026-12-15 08:00:00", "2026-12-15T08:00:00.000Z"},
        {"2026-12-15T08:00:00", "2026-12-15T08:00:00.000Z"},
        {"2026-12-15T10:00:00+0200", "2026-12-15T08:00:00.000Z"},
        {"2026-12-15T10:00:00+02", "2026-12-15T08:00:00.000Z"},
        {"2026/12/15 08:00", "2026-12-15T08:00:00.000Z"},
        {"20261215T080000Z", "2026-12-15T08:00:00.000Z"},
        {"20261215", "2026-12-15T00:00:00.000Z"},
        {"2026-12-15 08:00:00 +0000", "2026-12-15T08:00:00.000Z"},
        {"2026-12-15T08:00:00 UTC", "2026-12-15T08:00:00.000Z"},
        {"  2026-12-15T08:00:00Z\n", "2026-12-15T08:00:00.000Z"},
        {"1797321600", "2026-12-15T08:00:00.000Z"}, // seconds since 1970
    });
}

TEST(FeedDate, WhatIsNoDateGivesNone) {
    expectRows({
        {"", nullptr},
        {"   ", nullptr},
        {"yesterday", nullptr},
        {"Tue, 32 Dec 2026 08:00:00 GMT", nullptr},
        {"Thu, 31 Apr 2026 08:00:00 GMT", nullptr},
        {"Sun, 29 Feb 2026 08:00:00 GMT", nullptr}, // not a leap year
        {"Tue, 15 Foo 2026 08:00:00 GMT", nullptr},
        {"Tue, 15 Dec 2026 25:00:00 GMT", nullptr},
        {"Tue, 15 Dec 2026 08:61:00 GMT", nullptr},
        {"Tue, 15 Dec 2026 08:00:00 +2500", nullptr},
        {"Tue, 15 Dec 2026 13:00 PM", nullptr},
        {"Dec 2026", nullptr}, // no day
        {"2026-13-01", nullptr},
        {"2026-02-30T08:00:00Z", nullptr},
        {"2026-12-15T24:30:00Z", nullptr},
        {"2026-12-15T08:00:00+99:00", nullptr},
        {"15 Dec 2026 08:00:00 GMT 2027", nullptr}, // two years
    });
}

} // namespace
} // namespace halcyra::indexer::testing
