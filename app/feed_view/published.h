#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

namespace halcyra {

// The short publication time of a story as the cards show it: the month abbreviation and day
// (skeleton "MMMd"), a space, then hours and minutes on a 24-hour clock (skeleton "Hm"), in the
// patterns of `locale` and at the time's own offset from UTC. Gregorian months in every locale.
QString published(const QDateTime& time, const QLocale& locale);

// The same with the year: skeleton "yMMMd" (abbreviated month, day and year), a space, then "Hm".
QString publishedWithYear(const QDateTime& time, const QLocale& locale);

} // namespace halcyra
