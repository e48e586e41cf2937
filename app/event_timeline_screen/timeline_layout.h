#pragma once

namespace halcyra {

// How the event timeline fills a window `width` logical pixels wide.
//
// Wide (from wideMinWidth): two panes side by side in the ratio 5 : 6 with a 1-pixel divider between
// them, the list of nodes on the left and the selected node's card on the right. Otherwise one
// column of at most singleColumnMaxWidth, centred. The event title is 29 points in the compact
// window class (below 600) and 36 otherwise.
struct TimelineLayout {
    static constexpr double wideMinWidth = 1200;
    static constexpr double singleColumnMaxWidth = 820;
    static constexpr double dividerWidth = 1;

    bool wide = false;
    double listWidth = 0;   // wide: the left pane
    double detailWidth = 0; // wide: the right pane
    double columnWidth = 0; // single column
    int titleSize = 36;

    static TimelineLayout of(double width);

    bool operator==(const TimelineLayout&) const = default;
};

} // namespace halcyra
