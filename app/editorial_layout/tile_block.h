#pragma once

// What a block of the feed made of one large story and a column of tiles shows at a width: whether
// the large story is drawn, whether it stands beside the column, which stories are tiles and whether
// the tiles are compact. LeadStories and StoryMosaic only draw it; QML reads it as tileBlock.

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace halcyra {

class TileBlock {
    Q_GADGET
    QML_VALUE_TYPE(tileBlock)
    Q_PROPERTY(bool card MEMBER card CONSTANT)
    Q_PROPERTY(bool sideBySide MEMBER sideBySide CONSTANT)
    Q_PROPERTY(int firstTile MEMBER firstTile CONSTANT)
    Q_PROPERTY(int endTile MEMBER endTile CONSTANT)
    Q_PROPERTY(bool compactTiles MEMBER compactTiles CONSTANT)

  public:
    // The lead block of `count` stories `width` wide: the first story as the headline card and the
    // others as tiles, beside it (compact) from EditorialLayout::leadStoriesSplitWidth, else under it
    // (regular). In the narrow column beside the reader there is no card: every story is a regular
    // tile. No stories: nothing.
    static TileBlock leadStories(double width, bool narrow, int count);

    // The mosaic of `count` stories `width` wide: the first as a large feature, the second and third
    // (never more) as compact tiles, beside the feature from EditorialLayout::storyMosaicSplitWidth,
    // else under it.
    static TileBlock storyMosaic(double width, int count);

    bool card = false;       // the first story is drawn large
    bool sideBySide = false; // the large story and the column of tiles stand side by side
    int firstTile = 0;       // the stories [firstTile, endTile) are the tiles, in order
    int endTile = 0;
    bool compactTiles = false; // the tiles are drawn in their compact size

    bool operator==(const TileBlock&) const = default;
};

} // namespace halcyra
