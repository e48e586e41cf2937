#pragma once

// The width rules of the editorial controls. Each control applies its rule to the width it is
// given, not to the window's. QML reaches them as the singleton EditorialLayout.

#include "editorial_layout/tile_block.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace halcyra {

class EditorialLayout : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

  public:
    static constexpr double leadStoriesSplitWidth = 680;
    static constexpr double storyPairSplitWidth = 540;
    static constexpr double storyMosaicSplitWidth = 590;

    using QObject::QObject;

    // The lead card and the column of tiles side by side (compact tiles), else stacked (regular).
    Q_INVOKABLE static bool leadStoriesSideBySide(double width) { return width >= leadStoriesSplitWidth; }
    // The two features in two equal columns, else one above the other.
    Q_INVOKABLE static bool storyPairSideBySide(double width) { return width >= storyPairSplitWidth; }
    // The large feature beside the column of two tiles, else above it.
    Q_INVOKABLE static bool storyMosaicSideBySide(double width) { return width >= storyMosaicSplitWidth; }

    // What the lead block and the mosaic show at their width (TileBlock).
    Q_INVOKABLE static halcyra::TileBlock leadStories(double width, bool narrow, int count) {
        return TileBlock::leadStories(width, narrow, count);
    }
    Q_INVOKABLE static halcyra::TileBlock storyMosaic(double width, int count) {
        return TileBlock::storyMosaic(width, count);
    }
};

} // namespace halcyra
