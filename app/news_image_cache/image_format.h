#pragma once

// The format of an image file told from its first bytes. Cached images are kept without a file name
// extension; without a format the image reader would load every image plugin to ask each whether it
// can read the file.

#include <QByteArray>
#include <QByteArrayView>

namespace halcyra {

// The bytes imageFormatOf() needs from the start of a file.
inline constexpr qsizetype imageFormatHeadSize = 12;

// "png", "jpeg", "gif", "webp" or "bmp" from the file's signature; empty for anything else (the
// reader then decides from the content itself).
QByteArray imageFormatOf(QByteArrayView head);

} // namespace halcyra
