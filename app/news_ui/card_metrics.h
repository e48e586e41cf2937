#pragma once

#include <QObject>
#include <QSize>
#include <QtQml/qqmlregistration.h>

namespace halcyra {

// The headline card's title size: 32 on a window at least 760 wide, 27 on a narrower one.
int headlineFontSize(double windowWidth);

// The sizes an article tile draws with: its title and, for an https image, its thumbnail.
struct ArticleTileMetrics {
    Q_GADGET
    QML_VALUE_TYPE(articleTileMetrics)
    Q_PROPERTY(int titleFontSize MEMBER titleFontSize CONSTANT)
    Q_PROPERTY(int titleMaxLines MEMBER titleMaxLines CONSTANT)
    Q_PROPERTY(QSize thumbnail MEMBER thumbnail CONSTANT)

  public:
    int titleFontSize = 17;
    int titleMaxLines = 4;
    QSize thumbnail;
};

ArticleTileMetrics articleTileMetrics(bool compact);

} // namespace halcyra
