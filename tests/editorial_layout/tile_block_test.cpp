/*
 * Checks how a run of stories is split into an optional card and a range of tiles, for the lead
 * stories and for the story mosaic. The helper shown flattens each block into one short string, so
 * a single comparison covers card, placement, range and tile size.
 */
#include "editorial_layout/tile_block.h"

#include <gtest/gtest.h>

using namespace halcyra;

namespace {

// "card", where the tiles stand, the stories that are tiles and their size, e.g.
// "card beside [1,4) compact".
std::string shown(const TileBlock& block) {
    std::string text = block.card ? "card " : "";
    text += block.sideBySide ? "beside " : "stacked ";
    // The range is half open. With a card, story 0 is the card and the tiles start at 1, so a
    // single story gives [1,1): a card and no tiles.
    text += "[" + std::to_string(block.firstTile) + "," + std::to_string(block.endTile) + ")";
    text += block.compactTiles ? " compact" : " regular";
    return text;
}

} // namespace

TEST(TileBlock, LeadStoriesByWidthAndColumn) {
    const struct {
        double width;
        bool narrow;
        // Zero or a negative count has to give an empty block without a card, not a range running
        // backwards.
        int count;
        const char* expected;
    } cases[] = {
        {679.9, false, 4, "card stacked [1,4) regular"},
        {680, false, 4, "card beside [1,4) compact"},
        {1600, false, 4, "card beside [1,4) compact"},
        {680, false, 1, "card beside [1,1) compact"},
        {320, false, 2, "card stacked [1,2) regular"},
        // Beside the reader: no card, every story a regular tile, however wide the column.
        {320, true, 4, "stacked [0,4) regular"},
        {1600, true, 4, "stacked [0,4) regular"},
        // Nothing to show.
        {1600, false, 0, "stacked [0,0) regular"},
        {1600, true, 0, "stacked [0,0) regular"},
        {1600, false, -1, "stacked [0,0) regular"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(shown(TileBlock::leadStories(c.width, c.narrow, c.count)), c.expected)
            << c.width << " narrow " << c.narrow << " count " << c.count;
    }
}

// The range ends at 3 at the latest: six stories still give [1,3), two give [1,2).
TEST(TileBlock, StoryMosaicTilesAreTheSecondAndThirdAndAlwaysCompact) {
    const struct {
        double width;
        int count;
        const char* expected;
    } cases[] = {
        {589.9, 3, "card stacked [1,3) compact"}, {590, 3, "card beside [1,3) compact"},
        {590, 6, "card beside [1,3) compact"},    {590, 2, "card beside [1,2) compact"},
        {590, 1, "card beside [1,1) compact"},    {590, 0, "stacked [0,0) compact"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shown(TileBlock::storyMosaic(c.width, c.count)), c.expected)
            << c.width << " count " << c.count;
}
