/*
 * Chooses between fixed sizes; compact tiles have smaller titles but allow more lines.
 */
#include "news_ui/card_metrics.h"

namespace halcyra {

int headlineFontSize(double windowWidth) {
    return windowWidth >= 760 ? 32 : 27;
}

ArticleTileMetrics articleTileMetrics(bool compact) {
    if (compact)
        return {15, 6, QSize(76, 66)};
    return {17, 4, QSize(112, 84)};
}

} // namespace halcyra
