#include "main/ui_font.h"

#include <gtest/gtest.h>

using namespace halcyra;

// A UI without a CJK font of its own names the one the system's language picks, after its own
// families; a CJK UI keeps its own font for Han text in every story.
TEST(ApplicationFont, NamesTheCjkFontOfTheSystemsLanguageWhereTheUiHasNone) {
    struct Row {
        const char* ui;
        const char* system;
        QStringList families;
    };
    const std::vector<Row> rows = {
        {"en", "C.UTF-8", {"Noto Sans", "Noto Sans CJK JP"}},
        {"de", "", {"Noto Sans", "Noto Sans CJK JP"}},
        {"fr", "zh_CN.UTF-8", {"Noto Sans", "Noto Sans CJK SC"}},
        {"en", "zh_TW.UTF-8", {"Noto Sans", "Noto Sans CJK TC"}},
        {"en", "zh-hk", {"Noto Sans", "Noto Sans CJK HK"}},
        {"en", "zh_MO@euro", {"Noto Sans", "Noto Sans CJK HK"}},
        {"en", "zh", {"Noto Sans", "Noto Sans CJK SC"}},
        {"en", "ko_KR.UTF-8", {"Noto Sans", "Noto Sans CJK KR"}},
        {"th", "ja_JP.UTF-8", {"Noto Sans", "Noto Sans Thai", "Noto Sans CJK JP"}},
        {"zh-Hant", "ko_KR.UTF-8", {"Noto Sans CJK TC", "Noto Sans"}},
        {"ko", "C", {"Noto Sans CJK KR", "Noto Sans"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.ui) + " " + row.system);
        EXPECT_EQ(applicationFontFamilies(QString::fromLatin1(row.ui), QString::fromLatin1(row.system)),
                  row.families);
    }
}
