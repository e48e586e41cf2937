#pragma once

#include <QObject>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace halcyra {

// Whether a story image may be drawn at all: only images at an address that starts with "https://".
bool isHttpsImageUrl(const QString& url);

// Where a story image of `natural` pixel size is drawn, given the width it may fill and the width
// of the window. Empty (0 × 0) when nothing is drawn: an unknown size, or in hero mode an image
// narrower than 900 (600 when the window is narrower than 600) or lower than 350.
struct EditorialImageBox {
    Q_GADGET
    QML_VALUE_TYPE(editorialImageBox)
    Q_PROPERTY(QSizeF box MEMBER box CONSTANT)
    Q_PROPERTY(QSizeF image MEMBER image CONSTANT)
    Q_PROPERTY(bool shown READ shown CONSTANT)

  public:
    QSizeF box;   // the full available width, the clamped aspect ratio, at most 440 (hero) or 260 high
    QSizeF image; // the image fitted inside the box without cropping, centred in it

    bool shown() const { return !box.isEmpty(); }
};

EditorialImageBox editorialImageBox(QSize natural, bool hero, double windowWidth, double availableWidth);

} // namespace halcyra
