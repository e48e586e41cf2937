#pragma once

#include <QDate>
#include <QString>

namespace halcyra {

// A date written out in full (weekday, month name, day and year: the skeleton "yMMMMEEEEd") in the
// patterns of an app locale code, in the Gregorian calendar: "Tuesday, December 15, 2026" in "en".
QString longDate(const QDate& date, const QString& localeCode);

} // namespace halcyra
