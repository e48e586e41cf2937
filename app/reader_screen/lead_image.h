#pragma once

// The reader's lead image: which address it is, whether it is shown and the box it is drawn in.

#include "news_data/news_article.h"
#include "reader_extraction/reader_result.h"

#include <QSize>
#include <QSizeF>
#include <QString>

#include <optional>

namespace halcyra {

// The result's lead image when it names one, else the article's image; empty when neither has one.
QString leadImageUrl(const ReaderResult& result, const NewsArticle& article);

// Only an https image is measured, so only an https image can ever be shown.
bool isMeasurableImageUrl(const QString& url);

// Shown when there is an address, its natural size is known and it is at least 900 × 500 on a wide
// reader (at least 600 available) or 600 × 350 on a narrow one.
bool leadImageShown(const QString& url, const std::optional<QSize>& naturalSize, bool wide);

// Where a shown lead image is drawn in `availableWidth`: a box of the image's aspect ratio limited to
// 0.8 – 2.2, at most 960 × 540 and the available width; the image fitted inside it, centred.
struct LeadImageBox {
    QSizeF box;
    QSizeF image;

    bool operator==(const LeadImageBox&) const = default;
};
LeadImageBox leadImageBox(QSize naturalSize, double availableWidth);

} // namespace halcyra
