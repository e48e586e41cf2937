// probeImageSize against loopback servers, with real PNG and JPEG files made here.

#include "fetch_test_support.h"

#include "indexer/fetch/image_size_probe.h"
#include "support/image_file.h"
#include "support/local_http_server.h"

#include <QBuffer>
#include <QImage>
#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace halcyra::indexer::testing {
namespace {

using halcyra::testing::HttpRoute;
using halcyra::testing::imageFile;
using halcyra::testing::LocalHttpServer;
using halcyra::testing::runTask;

// A PNG of noise, which does not compress: far larger than the bytes a probe reads.
std::string noisyPng(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    QRandomGenerator random(7);
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<quint32*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x)
            line[x] = random.generate() | 0xFF000000u;
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

HttpRoute imageRoute(std::string bytes, const char* type) {
    return {200, {{"Content-Type", type}}, std::move(bytes)};
}

TEST(ImageSizeProbe, ReadsTheSizeFromTheStartOfTheFile) {
    LocalHttpServer server;
    const std::string large = noisyPng(QSize(900, 700));
    ASSERT_GT(large.size(), 10u * 64 * 1024);
    server.route("/photo.png", imageRoute(imageFile(QSize(640, 480), "PNG"), "image/png"));
    server.route("/photo.jpg", imageRoute(imageFile(QSize(1200, 800), "JPEG"), "image/jpeg"));
    server.route("/large.png", imageRoute(large, "image/png"));
    // A server that ignores the Range and sends the file followed by more and more bytes.
    HttpRoute endless = imageRoute(imageFile(QSize(320, 200), "JPEG"), "image/jpeg");
    endless.streamedBytes = 64 * 1024 * 1024;
    endless.chunkBytes = 16 * 1024;
    server.route("/endless.jpg", endless);
    server.route("/moved.jpg", {301, {{"Location", "/photo.jpg"}}, ""});
    HostSlots hostSlots;
    struct Row {
        std::string path;
        QSize size;
    };
    const Row rows[] = {
        {"/photo.png", QSize(640, 480)},   {"/photo.jpg", QSize(1200, 800)}, {"/large.png", QSize(900, 700)},
        {"/endless.jpg", QSize(320, 200)}, {"/moved.jpg", QSize(1200, 800)},
    };
    for (const Row& row : rows) {
        const QUrl url(server.url(row.path));
        const auto probed = runTask(probeImageSize(url, hostSlots));
        ASSERT_TRUE(probed.succeeded()) << row.path;
        EXPECT_EQ(probed.value->value_or(QSize()), row.size) << row.path;
    }
    const auto headers = server.lastRequestHeaders("/large.png");
    const auto range = headers.find("Range");
    ASSERT_NE(range, headers.end());
    EXPECT_EQ(range->second, "bytes=0-65535");
    EXPECT_LT(server.streamedBytesSent("/endless.jpg"), 16u * 1024 * 1024);
}

TEST(ImageSizeProbe, NothingWhenThereIsNoImageToRead) {
    LocalHttpServer server;
    server.route("/missing.png", {404, {{"Content-Type", "text/html"}}, "<p>not here</p>"});
    server.route("/page.html", {200, {{"Content-Type", "text/html"}}, "<html><body>a page</body></html>"});
    const std::string png = imageFile(QSize(640, 480), "PNG");
    server.route("/cut.png", imageRoute(png.substr(0, 12), "image/png"));
    server.route("/to-ftp.png", {302, {{"Location", "ftp://127.0.0.1/photo.png"}}, ""});
    HttpRoute slow = imageRoute(png, "image/png");
    slow.delay = std::chrono::seconds(60);
    server.route("/slow.png", slow);
    HostSlots hostSlots;
    const QString rows[] = {
        server.url("/missing.png"),
        server.url("/page.html"),
        server.url("/cut.png"),
        server.url("/to-ftp.png"),
        server.url("/slow.png"),
        QStringLiteral("ftp://127.0.0.1/photo.png"),
        QStringLiteral("data:image/png;base64,iVBORw0KGgo="),
        QStringLiteral("http://user:secret@127.0.0.1:%1/photo.png").arg(server.port()),
    };
    for (const QString& address : rows) {
        const QUrl url(address);
        const auto probed = runTask(probeImageSize(url, hostSlots), 30000);
        ASSERT_TRUE(probed.succeeded()) << address.toStdString();
        EXPECT_EQ(*probed.value, std::nullopt) << address.toStdString();
    }
}

} // namespace
} // namespace halcyra::indexer::testing
