#pragma once

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QPainter>

#include <QSize>

#include <string>

namespace halcyra::testing {

// An image file of `size`: left half red, right half blue, so crops and fits can be told apart.
inline std::string imageFile(QSize size, const char* format = "PNG") {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::red);
    QPainter(&image).fillRect(QRect(size.width() / 2, 0, size.width() - size.width() / 2, size.height()),
                              Qt::blue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes.toStdString();
}

} // namespace halcyra::testing
