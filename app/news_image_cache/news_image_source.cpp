/*
 * Writes the shape and address of an image into one source string and reads them back, refusing
 * whatever does not have that form.
 */
#include "news_image_cache/news_image_source.h"

#include <QStringList>

namespace halcyra {

namespace {
constexpr auto base64 = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;
}

QString newsImageSource(const QString& url, NewsImageShape shape) {
    if (url.isEmpty())
        return {};
    return QStringLiteral("image://news/%1/%2/%3")
        .arg(shape.crop ? QStringLiteral("crop") : QStringLiteral("fit"))
        .arg(std::max(shape.radius, 0))
        .arg(QString::fromLatin1(url.toUtf8().toBase64(base64)));
}

std::optional<NewsImageRequest> parseNewsImageId(const QString& id) {
    const QStringList parts = id.split(u'/');
    // The base64url alphabet has no slash, so a well-formed id splits into exactly three parts.
    if (parts.size() != 3 || (parts[0] != u"crop" && parts[0] != u"fit"))
        return std::nullopt;
    bool ok = false;
    const int radius = parts[1].toInt(&ok);
    if (!ok || radius < 0)
        return std::nullopt;
    // Without the abort flag, invalid characters would be skipped and a damaged address accepted.
    const auto decoded =
        QByteArray::fromBase64Encoding(parts[2].toLatin1(), base64 | QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    const QUrl url(QString::fromUtf8(*decoded));
    if (!url.isValid())
        return std::nullopt;
    return NewsImageRequest{url, NewsImageShape{parts[0] == u"crop", radius}};
}

} // namespace halcyra
