#pragma once

#include <QObject>

namespace halcyra {

// The window size classes of the news screens.
enum class NewsLayoutSize { compact, medium, expanded, large };

struct NewsLayout {
    // The class of a window `width` logical pixels wide: below 600 compact, below 900 medium, below
    // 1200 expanded, from 1200 large.
    static NewsLayoutSize size(double width);
};

} // namespace halcyra
