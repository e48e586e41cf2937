#pragma once

// The addresses QML's Image gives to NewsImageProvider: "image://news/" followed by the shape (crop
// or fit), the corner radius in pixels and the image's own address in base64url, so that no part of
// it is re-encoded on the way.

#include "news_image_cache/news_image_decode.h"

#include <QString>
#include <QUrl>

#include <optional>

namespace halcyra {

struct NewsImageRequest {
    QUrl url;
    NewsImageShape shape;
};

// The Image source of `url` drawn in `shape`; empty for an empty address.
QString newsImageSource(const QString& url, NewsImageShape shape);

// The request behind a provider id (the source without "image://news/"); none when it is malformed.
std::optional<NewsImageRequest> parseNewsImageId(const QString& id);

} // namespace halcyra
