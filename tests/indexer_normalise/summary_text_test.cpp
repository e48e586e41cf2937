// The summary of a story: plain text, cut at a word where the language has words, and never inside a
// character.

#include "indexer/normalise/summary_text.h"

#include <gtest/gtest.h>

namespace halcyra::indexer {
namespace {

struct Case {
    const char* html;
    int maxUnits;
    const char* summary;
};

TEST(SummaryText, PlainTextCutAtAWordOrACharacter) {
    const Case cases[] = {
        {"<p>The <b>morning</b> ferry &amp; the bus.</p>", 300, "The morning ferry & the bus."},
        {"", 300, ""},
        {"<p></p> <br/>", 300, ""},
        // Exactly as long as allowed: whole.
        {"one two three", 13, "one two three"},
        {"one two three", 12, "one two…"},
        // The break right after the limit still ends a whole word.
        {"one two three", 7, "one two…"},
        {"one two three", 6, "one…"},
        // Punctuation before the cut goes with it.
        {"Rain, wind, and hail", 11, "Rain, wind…"},
        {"Rain, wind, and hail", 12, "Rain, wind…"},
        // No break in the second half of the span: cut where the limit is.
        {"Tokyo: 東京都は今日から新しい交通規則を導入しました", 14, "Tokyo: 東京都は今日か…"},
        // A break in the second half is a word's end.
        {"Tokyo: 東京都は今日から新しい交通規則を導入しました", 12, "Tokyo…"},
        {"北京市今天宣布新的交通规则", 5, "北京市今天…"},
        {"ข่าวประจำวันนี้", 4, "ข่าว…"},
        // Vowel and tone marks stay with their consonant: "นี้" is น and two marks.
        {"วันนี้ดี", 5, "วัน…"},
        {"Supercalifragilistic", 5, "Super…"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(summaryText(QString::fromUtf8(c.html), c.maxUnits), QString::fromUtf8(c.summary))
            << c.html << " / " << c.maxUnits;
}

TEST(SummaryText, NeverSplitsASurrogatePair) {
    // Each of these characters is two UTF-16 units.
    const QString text = QString::fromUtf8("😀😀😀😀");
    EXPECT_EQ(summaryText(text, 3), QString::fromUtf8("😀…"));
    EXPECT_EQ(summaryText(text, 4), QString::fromUtf8("😀😀…"));
    EXPECT_EQ(summaryText(QString::fromUtf8("𠀋𠀋𠀋"), 5), QString::fromUtf8("𠀋𠀋…"));
}

TEST(SummaryText, TheDefaultLimitKeepsThreeHundredUnits) {
    QString words;
    while (words.size() < 400)
        words += QStringLiteral("word ");
    const QString summary = summaryText(words);
    EXPECT_TRUE(summary.endsWith(QChar(0x2026)));
    EXPECT_LE(summary.size(), 301);
    EXPECT_GE(summary.size(), 295);
    EXPECT_TRUE(summary.chopped(1).endsWith(QLatin1String("word")));
}

} // namespace
} // namespace halcyra::indexer
