#include "news_image_cache/news_image_decode.h"

#include "news_image_cache/image_format.h"

#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace halcyra {

namespace {

// Opens `file` and, when its first bytes tell the format, hands the reader that format alone: left
// to find the format itself, the reader loads every image plugin to ask each of them first.
void openForReading(QFile& file, QImageReader& reader) {
    if (!file.open(QIODevice::ReadOnly))
        return;
    reader.setDevice(&file);
    if (const QByteArray format = imageFormatOf(file.peek(imageFormatHeadSize)); !format.isEmpty()) {
        reader.setFormat(format);
        reader.setAutoDetectImageFormat(false);
    }
}

QSize shownSize(QImageReader& reader) {
    QSize size = reader.size();
    if (reader.transformation() & QImageIOHandler::TransformationRotate90)
        size.transpose();
    return size;
}

// The size the pixels are scaled to before any crop.
QSize scaledSize(QSize natural, QSize requested, bool crop) {
    const int width = std::max(requested.width(), 0);
    const int height = std::max(requested.height(), 0);
    if (width == 0 && height == 0)
        return natural;
    if (width == 0 || height == 0) {
        const double scale = width ? double(width) / natural.width() : double(height) / natural.height();
        return QSize(std::max(1, int(std::lround(natural.width() * scale))),
                     std::max(1, int(std::lround(natural.height() * scale))));
    }
    return natural.scaled(QSize(width, height), crop ? Qt::KeepAspectRatioByExpanding : Qt::KeepAspectRatio)
        .expandedTo(QSize(1, 1));
}

QImage rounded(const QImage& image, int radius) {
    QImage out(image.size(), QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    QPainter painter(&out);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(out.rect()), radius, radius);
    painter.fillPath(path, QBrush(image));
    return out;
}

} // namespace

QSize naturalImageSize(const QString& path) {
    QFile file(path);
    QImageReader reader;
    openForReading(file, reader);
    reader.setAutoTransform(true);
    if (!reader.canRead())
        return {};
    const QSize size = shownSize(reader);
    return size.isValid() && !size.isEmpty() ? size : QSize();
}

QImage decodeNewsImage(const QString& path, QSize requested, NewsImageShape shape) {
    QFile file(path);
    QImageReader reader;
    openForReading(file, reader);
    reader.setAutoTransform(true);
    const QSize natural = shownSize(reader);
    if (!natural.isValid() || natural.isEmpty())
        return {};
    const QSize scaled = scaledSize(natural, requested, shape.crop);
    // The reader scales before it rotates: ask for the size in the file's own orientation. JPEG
    // decoders then skip most of the work for large downscales.
    QSize fileScaled = scaled;
    if (reader.transformation() & QImageIOHandler::TransformationRotate90)
        fileScaled.transpose();
    if (scaled != natural)
        reader.setScaledSize(fileScaled);
    QImage image = reader.read();
    if (image.isNull())
        return {};
    if (image.size() != scaled)
        image = image.scaled(scaled, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (shape.crop && requested.width() > 0 && requested.height() > 0) {
        const QSize cut = requested.boundedTo(image.size());
        image = image.copy((image.width() - cut.width()) / 2, (image.height() - cut.height()) / 2,
                           cut.width(), cut.height());
    }
    if (shape.radius > 0)
        return rounded(image, shape.radius);
    return image;
}

} // namespace halcyra
