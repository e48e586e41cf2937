/*
 * Pins the column widths at which three groups of stories switch to side by side: 540 for the
 * story pair, 590 for the story mosaic and 680 for the lead stories, each limit itself already
 * counting as wide.
 */
#include "editorial_layout/editorial_layout.h"

#include <gtest/gtest.h>

using namespace halcyra;

TEST(EditorialLayout, EachControlSplitsAtItsOwnWidth) {
    const struct {
        double width;
        bool lead, pair, mosaic;
    } cases[] = {
        {320, false, false, false}, {539, false, false, false}, {540, false, true, false},
        {589, false, true, false},  {590, false, true, true},   {679.9, false, true, true},
        {680, true, true, true},    {1120, true, true, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EditorialLayout::leadStoriesSideBySide(c.width), c.lead) << c.width;
        EXPECT_EQ(EditorialLayout::storyPairSideBySide(c.width), c.pair) << c.width;
        EXPECT_EQ(EditorialLayout::storyMosaicSideBySide(c.width), c.mosaic) << c.width;
    }
}
