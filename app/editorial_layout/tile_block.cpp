/*
 * Turns a width and a story count into the drawing plan of a block. A negative count is treated as
 * zero, and the tiles are a half-open range that starts after the large story when there is one.
 */
#include "editorial_layout/tile_block.h"

#include "editorial_layout/editorial_layout.h"

#include <algorithm>

namespace halcyra {

TileBlock TileBlock::leadStories(double width, bool narrow, int count) {
    count = std::max(count, 0);
    if (narrow)
        return TileBlock{
            .card = false, .sideBySide = false, .firstTile = 0, .endTile = count, .compactTiles = false};
    // Without stories the width is not consulted, so an empty block is never side by side.
    const bool sideBySide = count > 0 && EditorialLayout::leadStoriesSideBySide(width);
    return TileBlock{.card = count > 0,
                     .sideBySide = sideBySide,
                     .firstTile = std::min(1, count),
                     .endTile = count,
                     .compactTiles = sideBySide};
}

TileBlock TileBlock::storyMosaic(double width, int count) {
    count = std::max(count, 0);
    return TileBlock{.card = count > 0,
                     .sideBySide = count > 0 && EditorialLayout::storyMosaicSideBySide(width),
                     .firstTile = std::min(1, count),
                     .endTile = std::min(3, count),
                     .compactTiles = true};
}

} // namespace halcyra
