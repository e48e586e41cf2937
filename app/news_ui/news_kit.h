#pragma once

#include "news_ui/card_metrics.h"
#include "news_ui/editorial_image_box.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace halcyra {

// The rules of the news UI kit as QML calls them (NewsKit.*): which label and icon a category has,
// whether and how big an image, card or placeholder block is drawn. Each forwards to the C++ rule
// of the same name; the components only draw what these decide.
class NewsKit : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int toolbarButtonSize READ toolbarButtonSize CONSTANT)
    Q_PROPERTY(int toolbarButtonRadius READ toolbarButtonRadius CONSTANT)

  public:
    explicit NewsKit(QObject* parent = nullptr) : QObject(parent) {}

    Q_INVOKABLE static QString categoryLabel(const QString& id);
    Q_INVOKABLE static QString newsIcon(const QString& categoryId);
    Q_INVOKABLE static bool isHttpsImageUrl(const QString& url);
    Q_INVOKABLE static halcyra::EditorialImageBox editorialImageBox(int naturalWidth, int naturalHeight,
                                                                    bool hero, double windowWidth,
                                                                    double availableWidth);
    Q_INVOKABLE static int headlineFontSize(double windowWidth);
    Q_INVOKABLE static halcyra::ArticleTileMetrics articleTileMetrics(bool compact);
    Q_INVOKABLE static QColor skeletonTint(const QColor& hover, const QColor& surface, double pulse);
    Q_INVOKABLE static QColor toolbarButtonBackground(bool pressed, bool hovered);
    Q_INVOKABLE static bool destinationLabelShown(bool labelAlways, bool selected);
    // The Image source that loads `url` through the image cache, cropped to fill or fitted inside,
    // with corners of `radius` pixels.
    Q_INVOKABLE static QString imageSource(const QString& url, bool crop, int radius);

    static int toolbarButtonSize();
    static int toolbarButtonRadius();
};

} // namespace halcyra
