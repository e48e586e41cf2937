/*
 * Checks the two effects of an ongoing event on its card: the label joins the description between
 * title and report count, and its width is taken from the heading.
 */
#include "editorial_layout/event_card.h"

#include <gtest/gtest.h>

using namespace halcyra;

TEST(EventCard, OngoingAddsItsLabelToTheDescriptionAndTakesItsRoomFromTheHeading) {
    const struct {
        bool ongoing;
        double rowWidth, ongoingWidth;
        const char* description;
        double headingWidth;
    } cases[] = {
        {false, 560, 80, "Event timeline, 12 reports", 536},
        {true, 560, 80, "Event timeline, Event ongoing, 12 reports", 448},
        {true, 100, 80, "Event timeline, Event ongoing, 12 reports", 0}, // no room left: none, not less
        {false, 10, 80, "Event timeline, 12 reports", 0},
    };
    for (const auto& c : cases) {
        EventCard card;
        card.ongoing = c.ongoing;
        EXPECT_EQ(card.description(u"Event timeline"_qs, u"Event ongoing"_qs, u"12 reports"_qs),
                  QString::fromUtf8(c.description));
        // The heading gives up 24 in both states, and 8 more beside the label: 560 - 24 = 536, and
        // 536 - 80 - 8 = 448.
        EXPECT_DOUBLE_EQ(card.headingWidth(c.rowWidth, c.ongoingWidth), c.headingWidth)
            << c.rowWidth << (c.ongoing ? " ongoing" : "");
    }
}
