/*
 * Works out from plain numbers whether and how large a story image is drawn: unknown sizes, and
 * heroes that are too small, give an empty result, and other images are fitted whole into a box of
 * limited proportions.
 */
#include "news_ui/editorial_image_box.h"

#include <algorithm>

namespace halcyra {

namespace {

constexpr double minAspect = 0.7;
constexpr double maxAspect = 2.5;
constexpr double heroMaxHeight = 440;
constexpr double maxHeight = 260;
constexpr int heroMinHeight = 350;

int heroMinWidth(double windowWidth) {
    return windowWidth >= 600 ? 900 : 600;
}

} // namespace

bool isHttpsImageUrl(const QString& url) {
    return url.startsWith(QLatin1String("https://"));
}

EditorialImageBox editorialImageBox(QSize natural, bool hero, double windowWidth, double availableWidth) {
    if (natural.width() <= 0 || natural.height() <= 0 || availableWidth <= 0)
        return {};
    if (hero && (natural.width() < heroMinWidth(windowWidth) || natural.height() < heroMinHeight))
        return {};
    // A 1000 × 200 image has aspect 5, clamped to 2.5: with 500 available the box is 500 × 200 and
    // the image in it 500 × 100.
    const double aspect = std::clamp(double(natural.width()) / natural.height(), minAspect, maxAspect);
    const double height = std::min(availableWidth / aspect, hero ? heroMaxHeight : maxHeight);
    const QSizeF box(availableWidth, height);
    return {box, QSizeF(natural).scaled(box, Qt::KeepAspectRatio)};
}

} // namespace halcyra
