/*
 * Turns the dates feeds write into UTC instants, or into nothing when a text cannot be read.
 * parseFeedDate takes a bare run of 9 to 11 digits as epoch seconds, tries parseIso on a text that
 * starts with four digits, and leaves the rest, and what parseIso refuses, to parseRfc822. Both
 * parsers fill a DateFields and finish in assemble, which checks the ranges and applies the
 * offset. The name lookups compare with lower-case tables, so their words must be lower-cased
 * first, as rfc822Tokens does.
 */
#include "indexer/feeds/feed_date.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <array>
#include <string_view>

namespace halcyra::indexer {
namespace {

constexpr int secondsPerHour = 3600;

// In the date part, -1 means not seen yet, which parseRfc822 relies on to fill each field once.
// The time defaults to zero, so a date alone is midnight UTC.
struct DateFields {
    int year = -1;
    int month = -1;
    int day = -1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
    int offsetSeconds = 0; // east of UTC
};

std::optional<QDateTime> assemble(const DateFields& f) {
    const QDate date(f.year, f.month, f.day);
    // QDate refuses days that do not exist, such as 30 February. Second 60 is let through for leap
    // seconds.
    if (!date.isValid() || f.minute > 59 || f.second > 60)
        return std::nullopt;
    // 24:00:00 is the end of the day, the next day's midnight.
    const bool endOfDay = f.hour == 24 && f.minute == 0 && f.second == 0 && f.millisecond == 0;
    if (f.hour > 23 && !endOfDay)
        return std::nullopt;
    // QTime has no second 60, so 23:59:60 becomes 23:59:59.
    QDateTime instant(date, QTime(endOfDay ? 0 : f.hour, f.minute, std::min(f.second, 59), f.millisecond),
                      Qt::UTC);
    // Adding the day to the finished instant carries over month and year: 2026-12-31 24:00 becomes
    // 2027-01-01 00:00.
    if (endOfDay)
        instant = instant.addDays(1);
    // The offset is east of UTC, so it is subtracted: 08:00 at +0100 is 07:00 UTC.
    return instant.addSecs(-f.offsetSeconds);
}

// "+hh", "+hhmm", "+hh:mm", "+hmm" (and "-..."): seconds east of UTC, or nothing beyond ±23:59.
std::optional<int> numericOffset(QStringView zone) {
    if (zone.size() < 2 || (zone[0] != u'+' && zone[0] != u'-'))
        return std::nullopt;
    QString digits = zone.sliced(1).toString().remove(QLatin1Char(':'));
    bool number = false;
    digits.toInt(&number);
    if (!number || digits.size() > 4)
        return std::nullopt;
    // One or two digits are hours alone; of three or four, the last two are minutes. "+5:30"
    // becomes "530", so 5 hours and 30 minutes, 19800 seconds.
    const int hours = digits.size() <= 2 ? digits.toInt() : digits.first(digits.size() - 2).toInt();
    const int minutes = digits.size() <= 2 ? 0 : digits.last(2).toInt();
    if (hours > 23 || minutes > 59)
        return std::nullopt;
    // The sign covers hours and minutes together: "-0330" is -(10800 + 1800) = -12600.
    return (zone[0] == u'-' ? -1 : 1) * (hours * secondsPerHour + minutes * 60);
}

int fractionMilliseconds(const QString& digits) {
    // Pads to three digits, then cuts without rounding: "5" gives 500, "05" gives 50 and "1234567"
    // gives 123.
    return digits.isEmpty() ? 0 : (digits + QLatin1String("00")).first(3).toInt();
}

// RFC 3339, W3CDTF and the forms feeds make of them.
std::optional<QDateTime> parseIso(const QString& text) {
    // Each part is optional only together with what follows it, so a time needs a full date. The
    // back reference \2 demands the same separator twice: "2026-12/15" does not match.
    static const QRegularExpression extended(QStringLiteral(
        "^(\\d{4})(?:([-/"
        "])(\\d{1,2})(?:\\2(\\d{1,2})(?:(?:[Tt]|\\s+)(\\d{1,2}):(\\d{2})(?::(\\d{2})(?:[.,](\\d+))?)?)?)?)?"
        "\\s*(Z|z|UTC|GMT|[+-]\\d{1,2}(?::?\\d{2})?)?$"));
    // The form without separators, such as "20261215T080000Z". Its eight-digit date alone gets
    // this far because the epoch test starts at nine digits.
    static const QRegularExpression basic(
        QStringLiteral("^(\\d{4})(\\d{2})(\\d{2})(?:[Tt](\\d{2})(\\d{2})(\\d{2})?(?:[.,](\\d+))?)?(Z|z|[+-]"
                       "\\d{2}:?\\d{2})?$"));
    DateFields f;
    QString zone;
    if (const QRegularExpressionMatch m = extended.match(text); m.hasMatch()) {
        f.year = m.captured(1).toInt();
        // A missing month or day becomes 1, since the 0 of an empty capture would make the date
        // invalid: "2026-12" is 1 December. For the time fields that 0 is the wanted default.
        f.month = m.hasCaptured(3) ? m.captured(3).toInt() : 1;
        f.day = m.hasCaptured(4) ? m.captured(4).toInt() : 1;
        f.hour = m.captured(5).toInt();
        f.minute = m.captured(6).toInt();
        f.second = m.captured(7).toInt();
        f.millisecond = fractionMilliseconds(m.captured(8));
        zone = m.captured(9);
    } else if (const QRegularExpressionMatch b = basic.match(text); b.hasMatch()) {
        f.year = b.captured(1).toInt();
        f.month = b.captured(2).toInt();
        f.day = b.captured(3).toInt();
        f.hour = b.captured(4).toInt();
        f.minute = b.captured(5).toInt();
        f.second = b.captured(6).toInt();
        f.millisecond = fractionMilliseconds(b.captured(7));
        zone = b.captured(8);
    } else {
        return std::nullopt;
    }
    if (!zone.isEmpty() && zone.front() != u'Z' && zone.front() != u'z' && zone != QLatin1String("UTC") &&
        zone != QLatin1String("GMT")) {
        // The patterns check only the shape of an offset; "+25:00" fits them and is refused here.
        const std::optional<int> offset = numericOffset(zone);
        if (!offset)
            return std::nullopt;
        f.offsetSeconds = *offset;
    }
    return assemble(f);
}

struct NamedZone {
    std::string_view name;
    int minutes; // east of UTC
};
// RFC 822's names, then names news feeds around the world write. Where a name is used for two zones,
// the RFC 822 (US) one is meant ("CST").
constexpr NamedZone namedZones[] = {
    {"ut", 0},     {"utc", 0},    {"gmt", 0},    {"z", 0},      {"est", -300}, {"edt", -240},  {"cst", -360},
    {"cdt", -300}, {"mst", -420}, {"mdt", -360}, {"pst", -480}, {"pdt", -420}, {"akst", -540}, {"akdt", -480},
    {"hst", -600}, {"ast", -240}, {"adt", -180}, {"nst", -210}, {"ndt", -150}, {"wet", 0},     {"west", 60},
    {"bst", 60},   {"ist", 330},  {"cet", 60},   {"cest", 120}, {"met", 60},   {"mest", 120},  {"eet", 120},
    {"eest", 180}, {"msk", 180},  {"pkt", 300},  {"ict", 420},  {"wib", 420},  {"sgt", 480},   {"hkt", 480},
    {"awst", 480}, {"jst", 540},  {"kst", 540},  {"acst", 570}, {"aest", 600}, {"aedt", 660},  {"nzst", 720},
    {"nzdt", 780},
};

// The military zones: A-I and K-M are 1 to 12 hours east, N-Y 1 to 12 hours west, Z is UTC. (RFC 822's
// table has the signs the wrong way round, as RFC 1123 notes; feeds that write a letter mean the zone.)
std::optional<int> militaryZoneMinutes(QChar letter) {
    const char16_t c = letter.unicode();
    if (c >= u'a' && c <= u'i')
        return (c - u'a' + 1) * 60;
    // The letter j names no zone, so k carries on at 10 where i ended at 9.
    if (c >= u'k' && c <= u'm')
        return (c - u'k' + 10) * 60;
    if (c >= u'n' && c <= u'y')
        return -(c - u'n' + 1) * 60;
    // Reached by j, and by characters that are no letter; z does not get here, as zoneMinutes
    // finds it in namedZones.
    return std::nullopt;
}

// The position gives the month's number, so the order must stay. Three letters are enough to tell
// the names apart ("jun" and "jul", "mar" and "may"), so the first match is the only one.
constexpr std::array<std::string_view, 12> monthNames = {"january",   "february", "march",    "april",
                                                         "may",       "june",     "july",     "august",
                                                         "september", "october",  "november", "december"};
constexpr std::array<std::string_view, 7> weekdayNames = {"monday", "tuesday",  "wednesday", "thursday",
                                                          "friday", "saturday", "sunday"};

// A word that is a name of the list or its start (three letters at least): "Dec", "Sept", "Thurs".
bool abbreviates(const QString& word, std::string_view name) {
    // The upper bound also keeps the view built below inside the name's characters.
    return word.size() >= 3 && word.size() <= qsizetype(name.size()) &&
           QLatin1String(name.data(), word.size()) == word;
}

std::optional<int> monthOf(const QString& word) {
    for (std::size_t i = 0; i < monthNames.size(); ++i)
        if (abbreviates(word, monthNames[i]))
            return int(i) + 1;
    return std::nullopt;
}

bool isWeekday(const QString& word) {
    // "weds" is listed apart because it is not the start of "wednesday".
    return word == QLatin1String("weds") ||
           std::any_of(weekdayNames.begin(), weekdayNames.end(),
                       [&](std::string_view name) { return abbreviates(word, name); });
}

std::optional<int> zoneMinutes(const QString& word) {
    for (const NamedZone& zone : namedZones)
        if (QLatin1String(zone.name.data(), zone.name.size()) == word)
            return zone.minutes;
    if (word.size() == 1)
        return militaryZoneMinutes(word.front());
    return std::nullopt;
}

// Accepts ASCII digits only, and refuses an empty token.
bool allDigits(const QString& token) {
    return !token.isEmpty() &&
           std::all_of(token.begin(), token.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// The words of an RFC 822 style date, lower-cased: comments dropped, commas as blanks, "15-Dec-2026" in
// three words, a zone written onto the time ("08:00:00+0100", "08:00GMT") or a number onto a zone name
// ("GMT+0100") apart.
QStringList rfc822Tokens(const QString& text) {
    static const QRegularExpression comment(QStringLiteral("\\([^)]*\\)"));
    static const QRegularExpression separators(QStringLiteral("[\\s,]+"));
    static const QRegularExpression dashedDate(QStringLiteral("^[a-z0-9]+(?:-[a-z0-9]+)+$"));
    static const QRegularExpression glued(QStringLiteral("^([0-9:.]+|[a-z]+)([+-][0-9:]+|[a-z]+)$"));
    QStringList tokens;
    for (const QString& word : QString(text)
                                   .toLower()
                                   .replace(comment, QStringLiteral(" "))
                                   .split(separators, Qt::SkipEmptyParts)) {
        // The word must hold a letter to be split here, so an all-number date such as "15-12-2026"
        // stays whole, and parseRfc822 then refuses it instead of guessing which part is the
        // month.
        if (dashedDate.match(word).hasMatch() &&
            std::any_of(word.begin(), word.end(), [](QChar c) { return c.isLetter(); })) {
            tokens << word.split(QLatin1Char('-'));
        } else if (const QRegularExpressionMatch m = glued.match(word);
                   m.hasMatch() && (word.contains(QLatin1Char(':')) || !m.captured(2).front().isLetter())) {
            // "10:30pm" becomes "10:30" and "pm". A word with neither a colon nor a sign, such as
            // "15th", is not split.
            tokens << m.captured(1) << m.captured(2);
        } else {
            tokens << word;
        }
    }
    return tokens;
}

// Tokens are sorted by their look, not their place, and each fills a field still open. "Tue, 15
// Dec 2026 08:00:00 +0100" skips the weekday, sets day, month, year and time, adds 3600 to the
// offset and ends as 07:00 UTC.
std::optional<QDateTime> parseRfc822(const QString& text) {
    static const QRegularExpression time(
        QStringLiteral("^(\\d{1,2}):(\\d{2})(?::(\\d{2})(?:[.,](\\d+))?)?$"));
    DateFields f;
    bool hasTime = false;
    // Zone name and offset have separate flags because "GMT+0100" brings one of each, and their
    // seconds are summed.
    bool hasZoneName = false;
    bool hasOffset = false;
    for (QString token : rfc822Tokens(text)) {
        // A second time fits no later branch either, so it makes the whole date unreadable.
        if (const QRegularExpressionMatch m = time.match(token); m.hasMatch() && !hasTime) {
            hasTime = true;
            f.hour = m.captured(1).toInt();
            f.minute = m.captured(2).toInt();
            f.second = m.captured(3).toInt();
            f.millisecond = fractionMilliseconds(m.captured(4));
        } else if ((token == QLatin1String("am") || token == QLatin1String("a.m.") ||
                    token == QLatin1String("pm") || token == QLatin1String("p.m.")) &&
                   hasTime) {
            // Only a twelve-hour clock can carry am or pm, so "15:00 pm" is refused. The remainder
            // turns 12 am into 0, leaves 12 pm at 12 and makes 3 pm 15.
            if (f.hour < 1 || f.hour > 12)
                return std::nullopt;
            f.hour = f.hour % 12 + (token.startsWith(QLatin1Char('p')) ? 12 : 0);
        } else if ((token.startsWith(QLatin1Char('+')) || token.startsWith(QLatin1Char('-'))) && !hasOffset) {
            const std::optional<int> offset = numericOffset(token);
            if (!offset)
                return std::nullopt;
            hasOffset = true;
            f.offsetSeconds += *offset;
        } else if (allDigits(token)) {
            // The length decides: four digits are the year, the first short number is the day and
            // the next one the year. In "15 dec 26" that gives 2026; 49 means 2049 and 50 means
            // 1950. Three digits count from 1900, so 126 is 2026 as well. A number with no field
            // left is refused.
            const int value = token.toInt();
            if (token.size() == 4 && f.year < 0)
                f.year = value;
            else if (token.size() <= 2 && f.day < 0)
                f.day = value;
            else if (token.size() <= 2 && f.year < 0)
                f.year = value + (value < 50 ? 2000 : 1900);
            else if (token.size() == 3 && f.year < 0)
                f.year = value + 1900;
            else
                return std::nullopt;
        } else {
            // Lets "Dec." and "Tues." match the name lists.
            if (token.endsWith(QLatin1Char('.')))
                token.chop(1);
            if (const std::optional<int> month = monthOf(token); month && f.month < 0) {
                f.month = *month;
            } else if (isWeekday(token)) {
                // The weekday says nothing the date does not, and is often wrong.
            } else if (const std::optional<int> minutes = zoneMinutes(token); minutes && !hasZoneName) {
                hasZoneName = true;
                f.offsetSeconds += *minutes * 60;
            } else if (hasTime && !hasZoneName &&
                       std::all_of(token.begin(), token.end(), [](QChar c) { return c.isLetter(); })) {
                hasZoneName = true; // an unknown zone name after the time: UTC, as RFC 2822 reads it
            } else {
                // An unexplained word refuses the date rather than being skipped; before the time,
                // that includes an unknown zone name.
                return std::nullopt;
            }
        }
    }
    // Unlike parseIso, which fills in a missing month or day, this form needs all three.
    if (f.year < 0 || f.month < 0 || f.day < 0)
        return std::nullopt;
    return assemble(f);
}

} // namespace

std::optional<QDateTime> parseFeedDate(QStringView text) {
    const QString trimmed = text.trimmed().toString();
    if (trimmed.isEmpty())
        return std::nullopt;
    // Seconds since 1970, between 1973 and 5138.
    if (allDigits(trimmed) && trimmed.size() >= 9 && trimmed.size() <= 11)
        return QDateTime::fromSecsSinceEpoch(trimmed.toLongLong(), Qt::UTC);
    // A failure here is not final: "2026 Dec 15" starts with a year but is read by parseRfc822.
    if (trimmed.size() >= 4 && allDigits(trimmed.first(4)))
        if (auto iso = parseIso(trimmed))
            return iso;
    return parseRfc822(trimmed);
}

} // namespace halcyra::indexer
