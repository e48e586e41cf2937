/*
 * Computes the timeline's pane or column widths and its title size from the width alone, treating
 * a negative width as zero. The fields of the mode not in use stay 0.
 */
#include "event_timeline_screen/timeline_layout.h"

#include "news_ui/news_layout.h"

#include <algorithm>

namespace halcyra {

TimelineLayout TimelineLayout::of(double width) {
    width = std::max(width, 0.0);
    TimelineLayout layout;
    layout.titleSize = NewsLayout::size(width) == NewsLayoutSize::compact ? 29 : 36;
    if (width >= wideMinWidth) {
        layout.wide = true;
        const double panes = width - dividerWidth;
        layout.listWidth = panes * 5 / 11;
        // Taking the remainder makes the panes fill the width: 1200 leaves 1199 after the divider,
        // split into 545 and 654.
        layout.detailWidth = panes - layout.listWidth;
    } else {
        layout.columnWidth = std::min(width, singleColumnMaxWidth);
    }
    return layout;
}

} // namespace halcyra
