/*
 * Chooses the reader's lead image, tests its natural size and fits it into a limited box.
 */
#include "reader_screen/lead_image.h"

#include <algorithm>

namespace halcyra {

namespace {

constexpr double minAspect = 0.8;
constexpr double maxAspect = 2.2;
constexpr double maxBoxWidth = 960;
constexpr double maxBoxHeight = 540;

} // namespace

QString leadImageUrl(const ReaderResult& result, const NewsArticle& article) {
    if (result.hero_image_url)
        return *result.hero_image_url;
    return article.image_url().value_or(QString());
}

bool isMeasurableImageUrl(const QString& url) {
    return url.startsWith(u"https://");
}

bool leadImageShown(const QString& url, const std::optional<QSize>& naturalSize, bool wide) {
    if (url.isEmpty() || !naturalSize)
        return false;
    const int minWidth = wide ? 900 : 600;
    const int minHeight = wide ? 500 : 350;
    return naturalSize->width() >= minWidth && naturalSize->height() >= minHeight;
}

LeadImageBox leadImageBox(QSize naturalSize, double availableWidth) {
    // A zero height must stop here, as it is the divisor below.
    if (naturalSize.isEmpty() || availableWidth <= 0)
        return {};
    const double natural = double(naturalSize.width()) / naturalSize.height();
    // A 1000 × 2000 image in 800 has the ratio 0.5, raised to 0.8: the box starts as 800 × 1000
    // and the height limit makes it 432 × 540.
    const double aspect = std::clamp(natural, minAspect, maxAspect);
    double width = std::min(maxBoxWidth, availableWidth);
    double height = width / aspect;
    if (height > maxBoxHeight) {
        height = maxBoxHeight;
        width = height * aspect;
    }
    // The image keeps its own ratio inside the box.
    QSizeF image(width, width / natural);
    // Fitted to the width, that image would be 864 high in a box of 540, so it is fitted to the
    // height: 270 × 540.
    if (image.height() > height)
        image = QSizeF(height * natural, height);
    return {QSizeF(width, height), image};
}

} // namespace halcyra
