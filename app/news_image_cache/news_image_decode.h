#pragma once

// Decoding of cached image files, run on a worker thread: the natural size read from the file's
// header, and the pixels at the size they are drawn at.

#include <QImage>
#include <QSize>
#include <QString>

namespace halcyra {

// How a decoded image fills the size it was asked for.
struct NewsImageShape {
    bool crop = false; // fill the size and cut the overflow (else fit inside it)
    int radius = 0;    // rounded corners, in pixels of the decoded image

    bool operator==(const NewsImageShape&) const = default;
};

// The pixel size of the image in `path` as it is shown (EXIF rotation applied), read from its header
// without decoding it; invalid when the file is not an image Qt can read.
QSize naturalImageSize(const QString& path);

// The image in `path` decoded at `requested` (a zero or negative side follows the other one; both
// zero: the natural size). Cropped images are exactly `requested`; fitted ones keep their aspect
// ratio inside it. Null when the file cannot be decoded.
QImage decodeNewsImage(const QString& path, QSize requested, NewsImageShape shape);

} // namespace halcyra
