/*
 * Runs fillPlaceholders over a table of texts with a fixed origin and a fixed time, so each
 * expected result is an exact string.
 */
#include "tools/demo_server/placeholders.h"

#include <gtest/gtest.h>

using halcyra::demo::fillPlaceholders;

TEST(DemoPlaceholders, OriginAndTimesAreFilledAndAnythingElseIsLeftAlone) {
    // 2026-03-07T08:15:00Z
    const auto now = std::chrono::system_clock::time_point(std::chrono::seconds(1772871300));
    struct Row {
        const char* text;
        const char* expected;
    };
    // The number counts minutes back from now: 90 turns 08:15 into 06:45, and 2880 is two whole
    // days. Incomplete or non-numeric marks stay as written.
    const std::vector<Row> rows = {
        {"@ORIGIN@/a.html", "https://127.0.0.1:9/a.html"},
        {"\"@T-0@\", \"@T-90@\"", "\"2026-03-07T08:15:00Z\", \"2026-03-07T06:45:00Z\""},
        {"@T-2880@@ORIGIN@", "2026-03-05T08:15:00Z"
                             "https://127.0.0.1:9"},
        {"mail@example.com @T-@ @T-5 @T-x@ @ORIGIN", "mail@example.com @T-@ @T-5 @T-x@ @ORIGIN"},
        {"@@T-1@@", "@2026-03-07T08:14:00Z@"},
        {"", ""},
    };
    for (const Row& row : rows)
        EXPECT_EQ(fillPlaceholders(row.text, "https://127.0.0.1:9", now), row.expected) << row.text;
}
