/*
 * Compares the head of a file with known signatures, the first match deciding.
 */
#include "news_image_cache/image_format.h"

namespace halcyra {

QByteArray imageFormatOf(QByteArrayView head) {
    if (head.startsWith("\x89PNG\r\n\x1a\n"))
        return QByteArrayLiteral("png");
    if (head.startsWith("\xff\xd8\xff"))
        return QByteArrayLiteral("jpeg");
    if (head.startsWith("GIF87a") || head.startsWith("GIF89a"))
        return QByteArrayLiteral("gif");
    // RIFF holds other formats too, so bytes 8 to 11 decide; the size check keeps sliced() in
    // range.
    if (head.size() >= 12 && head.startsWith("RIFF") && head.sliced(8, 4) == "WEBP")
        return QByteArrayLiteral("webp");
    if (head.startsWith("BM"))
        return QByteArrayLiteral("bmp");
    return {};
}

} // namespace halcyra
