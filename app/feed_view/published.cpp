/*
 * Turns a story's time into short localized text with ICU. The two public functions differ in the
 * day skeleton they pass to dayAndTime(), which fetches a cached pair of formatters, moves them to
 * the story's UTC offset if needed and joins the formatted day and time. The cached formatters are
 * shared state within one thread: their zone stays as the last call left it, so it must be checked
 * before formatting.
 */
#include "feed_view/published.h"

#include <unicode/dtptngen.h>
#include <unicode/locid.h>
#include <unicode/simpletz.h>
#include <unicode/smpdtfmt.h>

#include <map>
#include <memory>
#include <optional>

namespace halcyra {

namespace {

// QString and ICU both hold UTF-16, so the units are passed across with an explicit length and no
// conversion.
icu::UnicodeString toIcu(const QString& text) {
    return icu::UnicodeString(reinterpret_cast<const UChar*>(text.utf16()), int32_t(text.size()));
}

QString fromIcu(const icu::UnicodeString& text) {
    return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}

// The two formatters of one locale. Building them costs far more than formatting, so each locale's
// pair is made once per thread.
struct Formatters {
    // Either pointer is null when ICU could not build that formatter; dayAndTime() then returns an
    // empty string.
    std::unique_ptr<icu::SimpleDateFormat> day;
    std::unique_ptr<icu::SimpleDateFormat> time;
    std::optional<int> offsetSeconds; // the zone both are set to
};

// The skeleton names the wanted fields, and the generator turns it into the locale's own order and
// punctuation. Returns null if either ICU step fails.
std::unique_ptr<icu::SimpleDateFormat> formatter(icu::DateTimePatternGenerator& generator,
                                                 const char* skeleton, const icu::Locale& locale) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString pattern = generator.getBestPattern(icu::UnicodeString(skeleton), status);
    if (U_FAILURE(status))
        return nullptr;
    auto format = std::make_unique<icu::SimpleDateFormat>(pattern, locale, status);
    return U_SUCCESS(status) ? std::move(format) : nullptr;
}

Formatters& formattersFor(const QLocale& qlocale, const char* daySkeleton) {
    // The cache is per thread because setTimeZone() changes the formatters in place. A std::map
    // keeps its elements where they are on insertion, so the returned references stay valid. A
    // pair that failed to build is cached too and is not tried again.
    thread_local std::map<std::pair<QString, QString>, Formatters> cache;
    const QString name = qlocale.bcp47Name();
    const std::pair<QString, QString> key{name, QString::fromLatin1(daySkeleton)};
    if (auto found = cache.find(key); found != cache.end())
        return found->second;
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale locale = icu::Locale::forLanguageTag(name.toStdString(), status);
    // ICU calls do nothing when handed a failed status, so it is cleared before each independent
    // step.
    status = U_ZERO_ERROR;
    // The calendar must be set before the generator and formatters are built from the locale.
    // Thai, for example, would otherwise default to Buddhist years.
    locale.setKeywordValue("calendar", "gregorian", status);
    Formatters formatters;
    status = U_ZERO_ERROR;
    std::unique_ptr<icu::DateTimePatternGenerator> generator(
        icu::DateTimePatternGenerator::createInstance(locale, status));
    if (U_SUCCESS(status)) {
        formatters.day = formatter(*generator, daySkeleton, locale);
        formatters.time = formatter(*generator, "Hm", locale);
    }
    return cache.emplace(key, std::move(formatters)).first->second;
}

QString format(const icu::SimpleDateFormat& format, UDate date) {
    icu::UnicodeString text;
    format.format(date, text);
    return fromIcu(text);
}

// The day in `daySkeleton`, a space, then the time in "Hm".
QString dayAndTime(const QDateTime& time, const QLocale& locale, const char* daySkeleton) {
    Formatters& formatters = formattersFor(locale, daySkeleton);
    if (!formatters.day || !formatters.time || !time.isValid())
        return {};
    // Stories of one feed share an offset: the zone is set again only when it changes.
    const int offset = time.offsetFromUtc();
    // An empty optional differs from any offset, so a new pair gets its zone on first use.
    if (formatters.offsetSeconds != offset) {
        // ICU takes milliseconds: +08:00 is 28800 seconds, passed as 28800000.
        const icu::SimpleTimeZone zone(offset * 1000, toIcu(QStringLiteral("story")));
        formatters.day->setTimeZone(zone);
        formatters.time->setTimeZone(zone);
        formatters.offsetSeconds = offset;
    }
    const auto date = UDate(time.toMSecsSinceEpoch());
    return format(*formatters.day, date) + QLatin1Char(' ') + format(*formatters.time, date);
}

} // namespace

QString published(const QDateTime& time, const QLocale& locale) {
    return dayAndTime(time, locale, "MMMd");
}

QString publishedWithYear(const QDateTime& time, const QLocale& locale) {
    return dayAndTime(time, locale, "yMMMd");
}

} // namespace halcyra
