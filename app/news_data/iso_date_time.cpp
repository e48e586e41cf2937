/*
 * Converts between ISO 8601 text, microseconds since the Unix epoch and QDateTime. Parsing matches
 * the shape first, then checks the ranges, then takes one of two paths: text without a zone goes
 * through Qt's local time, text with one is computed directly from the day number and offset.
 */
#include "news_data/iso_date_time.h"

#include <QRegularExpression>
#include <QTimeZone>

namespace halcyra {

namespace {

constexpr qint64 microsPerSecond = 1'000'000;
constexpr qint64 microsPerDay = 86'400 * microsPerSecond;
constexpr qint64 unixEpochJulianDay = 2'440'588;

// Plain division rounds toward zero, which would move times before 1970 forward: -1500 / 1000 is
// -1, while this gives -2.
qint64 floorDiv(qint64 a, qint64 b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

} // namespace

std::optional<qint64> parseIsoDateTimeMicros(QStringView text) {
    static const QRegularExpression pattern(QStringLiteral(
        R"(^(\d{4})-?(\d\d)-?(\d\d)(?:[T ](\d\d)(?::?(\d\d)(?::?(\d\d)(?:[.,](\d+))?)?)?(Z|z|[+-]\d\d(?::?\d\d)?)?)?$)"));
    const auto match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    // A group that did not take part reads as 0, so "2026-03-07T08" means 08:00:00 and a bare date
    // means midnight.
    const auto number = [&](int group) { return match.capturedView(group).toInt(); };

    const QDate date(number(1), number(2), number(3));
    const int hour = number(4), minute = number(5), second = number(6);
    if (!date.isValid() || hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    // Padding on the right makes the digits microseconds: "5" becomes 500000, and "1234567" is cut
    // to 123456.
    const QString fraction = match.captured(7).left(6).leftJustified(6, u'0');
    const qint64 fractionMicros = fraction.toLongLong();
    const qint64 secondOfDay = hour * 3600 + minute * 60 + second;

    const QStringView zone = match.capturedView(8);
    if (zone.isEmpty()) {
        const QDateTime local(date, QTime(hour, minute, second), Qt::LocalTime);
        return local.toMSecsSinceEpoch() / 1000 * microsPerSecond + fractionMicros;
    }
    qint64 offsetSeconds = 0;
    if (zone != u"Z" && zone != u"z") {
        const QString digits = zone.mid(1).toString().remove(u':');
        const int offsetHours = digits.left(2).toInt(), offsetMinutes = digits.mid(2).toInt();
        if (offsetHours > 23 || offsetMinutes > 59)
            return std::nullopt;
        // The offset is subtracted below to reach UTC: 08:15+08:00 gives 00:15, and 10:00-05:30
        // gives 15:30.
        offsetSeconds = (zone.front() == u'-' ? -1 : 1) * (offsetHours * 3600 + offsetMinutes * 60);
    }
    return (date.toJulianDay() - unixEpochJulianDay) * microsPerDay +
           (secondOfDay - offsetSeconds) * microsPerSecond + fractionMicros;
}

QDateTime localDateTimeFromMicros(qint64 micros) {
    return QDateTime::fromMSecsSinceEpoch(floorDiv(micros, 1000), Qt::LocalTime);
}

QString formatUtcTimestamp(const QDateTime& dateTime) {
    const QDateTime utc = dateTime.toUTC();
    const QDate date = utc.date();
    const QTime time = utc.time();
    return QString::asprintf("%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", date.year(), date.month(), date.day(),
                             time.hour(), time.minute(), time.second(), time.msec());
}

} // namespace halcyra
