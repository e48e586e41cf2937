/*
 * Tests the bounds in rising order, so a width equal to a bound belongs to the next class: 600 is
 * medium.
 */
#include "news_ui/news_layout.h"

namespace halcyra {

NewsLayoutSize NewsLayout::size(double width) {
    if (width < 600)
        return NewsLayoutSize::compact;
    if (width < 900)
        return NewsLayoutSize::medium;
    if (width < 1200)
        return NewsLayoutSize::expanded;
    return NewsLayoutSize::large;
}

} // namespace halcyra
