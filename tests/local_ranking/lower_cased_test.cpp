#include "local_ranking/lower_cased.h"

#include <gtest/gtest.h>

namespace halcyra::testing {
namespace {

TEST(LowerCased, SameAsQtToLower) {
    for (const char* text : {"", "already lower 123", "Mixed Case, Text!", "ALL CAPS @[]`{", "Ünïcode ÀÉ",
                             "İstanbul", "ΣΟΦΙΑ", "東京 Tokyo", "\U00010400 Deseret"}) {
        const QString input = QString::fromUtf8(text);
        EXPECT_EQ(lowerCased(input), input.toLower()) << text;
    }
}

} // namespace
} // namespace halcyra::testing
