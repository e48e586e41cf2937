/*
 * Checks format detection in two steps: first on bare leading bytes, then through files on disk
 * whose names give no hint of their content. The second test encodes one picture in several
 * formats, reads each file back by path, and ends with a text file and a path that does not exist.
 */
#include "news_image_cache/image_format.h"
#include "news_image_cache/news_image_decode.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace halcyra;

TEST(ImageFormat, IsToldFromTheFirstBytes) {
    // QByteArrayLiteral keeps the embedded zero bytes; a plain literal converted to QByteArray
    // would end at the first one.
    const struct {
        QByteArray head;
        QByteArray format;
    } cases[] = {
        {QByteArrayLiteral("\x89PNG\r\n\x1a\n\0\0\0\x0d"), "png"},
        {QByteArrayLiteral("\xff\xd8\xff\xe0\0\x10JFIF\0"), "jpeg"},
        {QByteArrayLiteral("GIF89a\x01\0\x01\0"), "gif"},
        {QByteArrayLiteral("GIF87a\x01\0\x01\0"), "gif"},
        {QByteArrayLiteral("RIFF\x24\0\0\0WEBP"), "webp"},
        {QByteArrayLiteral("BM\x36\0\0\0\0\0\0\0"), "bmp"},
        {QByteArrayLiteral("RIFF\x24\0\0\0WAVE"), ""}, // another RIFF file
        {"\x89PNG", ""},                               // cut short
        {"<svg xmlns=\"http://", ""},                  // left to the reader
        {"<!doctype html>", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(imageFormatOf(c.head), c.format) << c.head.toHex().constData();
}

// Cached files have no extension: each format still decodes, at the size asked for.
TEST(ImageFormat, FilesWithoutAnExtensionDecodeInEachFormat) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    for (const char* format : {"png", "jpeg", "bmp"}) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
        // The format is passed explicitly because a buffer has no file name to infer it from.
        ASSERT_TRUE(picture.save(&buffer, format)) << format;
        const QString path = folder.filePath(QString::fromLatin1(format));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        // Closing flushes the written bytes, so the reads by path below see the whole file.
        file.close();
        EXPECT_EQ(naturalImageSize(path), QSize(40, 20)) << format;
        EXPECT_EQ(decodeNewsImage(path, QSize(20, 10), {}).size(), QSize(20, 10)) << format;
    }
    const QString text = folder.filePath(QStringLiteral("text"));
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Shares its first two bytes with the bmp case above, so a matching start alone must not
    // produce a size or an image.
    file.write("BM but not a picture");
    file.close();
    EXPECT_FALSE(naturalImageSize(text).isValid());
    EXPECT_TRUE(decodeNewsImage(text, QSize(20, 10), {}).isNull());
    EXPECT_FALSE(naturalImageSize(folder.filePath(QStringLiteral("missing"))).isValid());
}
