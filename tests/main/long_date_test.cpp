#include "main/long_date.h"

#include <gtest/gtest.h>

using namespace halcyra;

// Weekday, month name, day and year in each language's own order, always in the Gregorian calendar
// (the Thai locale would count Buddhist years).
TEST(LongDate, InTheUiLanguage) {
    const QDate date(2026, 12, 15);
    struct Row {
        const char* code;
        const char* expected;
    };
    const std::vector<Row> rows = {
        {"en", "Tuesday, December 15, 2026"}, {"de", "Dienstag, 15. Dezember 2026"},
        {"fr", "mardi 15 décembre 2026"},     {"ja", "2026年12月15日火曜日"},
        {"ko", "2026년 12월 15일 화요일"},    {"th", "วันอังคารที่ 15 ธันวาคม 2026"},
        {"zh-Hans", "2026年12月15日星期二"},  {"zh-Hant", "2026年12月15日 星期二"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.code);
        EXPECT_EQ(longDate(date, QString::fromLatin1(row.code)), QString::fromUtf8(row.expected));
    }
    EXPECT_EQ(longDate(QDate(), QStringLiteral("en")), QString());
}
