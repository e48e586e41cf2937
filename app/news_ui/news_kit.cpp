/*
 * Gives QML one object through which to reach the kit's free functions and style constants. The
 * methods are static and keep no state, so a result depends only on the arguments and the rule
 * called; a rule is changed where it is defined, not here.
 */
#include "news_ui/news_kit.h"

#include "news_image_cache/news_image_source.h"
#include "news_ui/category_label.h"
#include "news_ui/destination_label.h"
#include "news_ui/news_icon.h"
#include "news_ui/skeleton_tint.h"
#include "news_ui/toolbar_button_style.h"

namespace halcyra {

QString NewsKit::categoryLabel(const QString& id) {
    // The namespace is needed: inside the class the bare name finds this method, which would call
    // itself without end. The same holds for the other forwarders of equal name.
    return halcyra::categoryLabel(id);
}

QString NewsKit::newsIcon(const QString& categoryId) {
    return halcyra::newsIcon(categoryId);
}

bool NewsKit::isHttpsImageUrl(const QString& url) {
    return halcyra::isHttpsImageUrl(url);
}

EditorialImageBox NewsKit::editorialImageBox(int naturalWidth, int naturalHeight, bool hero,
                                             double windowWidth, double availableWidth) {
    // The two numbers are joined into one size here; a width or height of 0 or less gives the
    // empty box.
    return halcyra::editorialImageBox(QSize(naturalWidth, naturalHeight), hero, windowWidth, availableWidth);
}

int NewsKit::headlineFontSize(double windowWidth) {
    return halcyra::headlineFontSize(windowWidth);
}

ArticleTileMetrics NewsKit::articleTileMetrics(bool compact) {
    return halcyra::articleTileMetrics(compact);
}

QColor NewsKit::skeletonTint(const QColor& hover, const QColor& surface, double pulse) {
    return halcyra::skeletonTint(hover, surface, pulse);
}

bool NewsKit::destinationLabelShown(bool labelAlways, bool selected) {
    return halcyra::destinationLabelShown(labelAlways, selected);
}

QColor NewsKit::toolbarButtonBackground(bool pressed, bool hovered) {
    return ToolbarButtonStyle::background(pressed, hovered);
}

QString NewsKit::imageSource(const QString& url, bool crop, int radius) {
    return newsImageSource(url, NewsImageShape{crop, radius});
}

int NewsKit::toolbarButtonSize() {
    // Read by QML through a CONSTANT property with no change signal, so the value must stay the
    // same while the program runs.
    return ToolbarButtonStyle::size;
}

int NewsKit::toolbarButtonRadius() {
    return ToolbarButtonStyle::radius;
}

} // namespace halcyra
