#include "news_image_cache/decoded_image_cache.h"
#include "news_image_cache/news_image_decode.h"
#include "news_image_cache/news_image_source.h"
#include "support/image_file.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace halcyra;
using namespace halcyra::testing;

namespace {
QImage pixels(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::white);
    return image;
}
} // namespace

TEST(DecodedImageCache, DropsTheLeastRecentlyUsedBeyondEitherLimit) {
    DecodedImageCache cache(3, 4 * 100 * 100 * 4); // three images, or the bytes of four 100x100 ARGB ones
    cache.insert(u"a"_qs, pixels(100, 100));
    cache.insert(u"b"_qs, pixels(100, 100));
    cache.insert(u"c"_qs, pixels(100, 100));
    ASSERT_TRUE(cache.find(u"a"_qs)); // a is now the most recent
    cache.insert(u"d"_qs, pixels(100, 100));
    EXPECT_FALSE(cache.find(u"b"_qs));
    EXPECT_EQ(cache.count(), 3);

    cache.insert(u"big"_qs, pixels(200, 100)); // the count limit pushes out the oldest, c
    EXPECT_FALSE(cache.find(u"c"_qs));
    cache.insert(u"big2"_qs, pixels(200, 100)); // then the byte limit pushes out a and d
    EXPECT_EQ(cache.count(), 2);
    EXPECT_TRUE(cache.find(u"big"_qs));
    EXPECT_TRUE(cache.find(u"big2"_qs));
    EXPECT_EQ(cache.bytes(), 4 * 100 * 100 * 4);

    cache.insert(u"huge"_qs, pixels(1000, 1000)); // larger than the whole limit: not kept
    EXPECT_FALSE(cache.find(u"huge"_qs));
    EXPECT_EQ(cache.count(), 2);
    cache.insert(u"big"_qs, pixels(10, 10)); // replacing an entry counts its bytes once
    EXPECT_EQ(cache.bytes(), pixels(200, 100).sizeInBytes() + pixels(10, 10).sizeInBytes());
}

TEST(NewsImageDecode, SizesShapesAndCorners) {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"wide.png"_qs);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::fromStdString(imageFile({400, 200})));
    file.close();
    EXPECT_EQ(naturalImageSize(path), QSize(400, 200));

    struct Case {
        QSize requested;
        NewsImageShape shape;
        QSize expected;
    };
    const Case cases[] = {
        {{}, {}, {400, 200}},                // natural size
        {{100, 0}, {}, {100, 50}},           // one side given
        {{0, 50}, {true, 0}, {100, 50}},     // one side given, crop has nothing to cut
        {{100, 100}, {false, 0}, {100, 50}}, // fitted inside
        {{100, 100}, {true, 0}, {100, 100}}, // filled and cut
        {{800, 300}, {true, 0}, {800, 300}}, // scaled up to fill
        {{112, 84}, {true, 8}, {112, 84}},
    };
    for (const Case& c : cases) {
        const QImage image = decodeNewsImage(path, c.requested, c.shape);
        EXPECT_EQ(image.size(), c.expected) << c.requested.width() << "x" << c.requested.height();
    }
    // A square crop of a red|blue image keeps the middle: red on the left, blue on the right.
    const QImage cropped = decodeNewsImage(path, {100, 100}, {true, 0});
    EXPECT_EQ(QColor(cropped.pixel(10, 50)), QColor(Qt::red));
    EXPECT_EQ(QColor(cropped.pixel(90, 50)), QColor(Qt::blue));
    // Rounded corners are transparent; the middle of an edge is not.
    const QImage rounded = decodeNewsImage(path, {112, 84}, {true, 8});
    EXPECT_EQ(qAlpha(rounded.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(rounded.pixel(111, 83)), 0);
    EXPECT_EQ(qAlpha(rounded.pixel(56, 0)), 255);

    EXPECT_FALSE(naturalImageSize(dir.filePath(u"none.png"_qs)).isValid());
    EXPECT_TRUE(decodeNewsImage(dir.filePath(u"none.png"_qs), {10, 10}, {}).isNull());
}

TEST(NewsImageSource, RoundTripsAnyAddress) {
    const QString address = u"https://img.example/a b/%2F?w=1&x=é#frag"_qs;
    for (const NewsImageShape shape : {NewsImageShape{true, 8}, NewsImageShape{false, 0}}) {
        const QString source = newsImageSource(address, shape);
        ASSERT_TRUE(source.startsWith(u"image://news/"_qs));
        const auto request = parseNewsImageId(source.mid(13));
        ASSERT_TRUE(request);
        EXPECT_EQ(request->url, QUrl(address));
        EXPECT_EQ(request->shape, shape);
    }
    EXPECT_EQ(newsImageSource({}, {}), QString());
    for (const char* id :
         {"", "crop/8", "round/8/aHR0cHM6Ly9h", "crop/-1/aHR0cHM6Ly9h", "crop/x/aHR0cHM6Ly9h", "crop/8/!!!"})
        EXPECT_FALSE(parseNewsImageId(QString::fromUtf8(id))) << id;
}
