#include "main/long_date.h"

#include "l10n/app_locale.h"

#include <QDateTime>

#include <unicode/dtptngen.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <memory>

namespace halcyra {

QString longDate(const QDate& date, const QString& localeCode) {
    if (!date.isValid())
        return {};
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale locale =
        icu::Locale::forLanguageTag(localeForCode(localeCode).bcp47Name().toStdString(), status);
    status = U_ZERO_ERROR;
    // The Thai locale counts years in the Buddhist calendar by default; every date here is Gregorian.
    locale.setKeywordValue("calendar", "gregorian", status);
    status = U_ZERO_ERROR;
    std::unique_ptr<icu::DateTimePatternGenerator> generator(
        icu::DateTimePatternGenerator::createInstance(locale, status));
    if (U_FAILURE(status))
        return {};
    const icu::UnicodeString pattern = generator->getBestPattern(icu::UnicodeString("yMMMMEEEEd"), status);
    icu::SimpleDateFormat format(pattern, locale, status);
    if (U_FAILURE(status))
        return {};
    // Noon UTC of the date, written in UTC: the same calendar day whatever the local offset.
    format.adoptTimeZone(icu::TimeZone::createTimeZone("UTC"));
    const QDateTime noon(date, QTime(12, 0), Qt::UTC);
    icu::UnicodeString text;
    format.format(UDate(noon.toMSecsSinceEpoch()), text);
    return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}

} // namespace halcyra
