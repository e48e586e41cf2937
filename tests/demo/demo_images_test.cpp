// The demo's story images as a client fetches them: drawn images of the described size and type, and
// the failures (missing, not an image, plain http) that the image rules must survive.

#include "demo_fixture.h"

#include "main/trusted_certificate.h"

#include <QBuffer>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTest>

namespace halcyra::testing {
namespace {

class DemoImages : public DemoFixture {};

struct Fetched {
    QNetworkReply::NetworkError error = QNetworkReply::UnknownNetworkError;
    int status = 0;
    QString contentType;
    QByteArray body;
};

// Waits by running the event loop for up to 20 seconds. A timeout is recorded without stopping the
// test, and status is 0 when no HTTP response came.
Fetched fetch(QNetworkAccessManager& network, const QString& url) {
    QNetworkReply* reply = network.get(QNetworkRequest(QUrl(url)));
    EXPECT_TRUE(QTest::qWaitFor([reply] { return reply->isFinished(); }, 20000)) << url.toStdString();
    Fetched fetched{reply->error(), reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                    reply->header(QNetworkRequest::ContentTypeHeader).toString(), reply->readAll()};
    delete reply;
    return fetched;
}

TEST_F(DemoImages, EveryStoryImageIsServedAsDescribedAndEveryImageRuleHasACase) {
    const nlohmann::json images = generated("images.json");
    QNetworkAccessManager network;
    TrustedCertificate::applyTo(network);
    int drawn = 0, missing = 0, notImages = 0, plainHttp = 0, none = 0, thumbnails = 0, hinted = 0;
    // Each extreme starts beyond its expected range, so the first valid image replaces it. Ratios
    // are width over height: 300 by 100 raises flattest to 3.0, 50 by 100 lowers tallest to 0.5.
    int narrowest = 100000, widest = 0;
    double flattest = 0, tallest = 100;
    // The stories of one language show every kind of image; the others are made the same way.
    for (const NewsArticle& story : wholeIndex(QStringLiteral("en"), QStringLiteral("latest"))) {
        if (!story.image_url()) {
            ++none;
            continue;
        }
        const QString url = *story.image_url();
        // Counted from the address alone, before any fetch, so stories with missing or plain http
        // images count here too.
        thumbnails += url.toLower().contains("thumbnail") ? 1 : 0;
        hinted +=
            url.contains("?width=") || url.contains("/standard/") || url.contains("mediumSquareAt3X") ? 1 : 0;
        // An address without a demo path must be plain http; it is counted but not fetched.
        const auto path = demoPath(url);
        if (!path) {
            EXPECT_TRUE(url.startsWith("http://")) << url.toStdString();
            ++plainHttp;
            continue;
        }
        SCOPED_TRACE(*path);
        ASSERT_TRUE(images.contains(*path));
        const nlohmann::json& description = images.at(*path);
        const Fetched fetched = fetch(network, url);
        // A description without a status means 200. This check comes before the error check
        // because Qt reports a 404 as a reply error.
        if (description.value("status", 200) == 404) {
            EXPECT_EQ(fetched.status, 404);
            ++missing;
            continue;
        }
        ASSERT_EQ(fetched.error, QNetworkReply::NoError);
        // QBuffer wants a non-const pointer, but the reader only reads; the buffer uses the body
        // in place, so fetched must outlive it.
        QBuffer buffer(const_cast<QByteArray*>(&fetched.body));
        QImageReader reader(&buffer);
        // A description with its own body stands for content that must fail to decode as an image.
        if (description.contains("body")) {
            EXPECT_TRUE(reader.read().isNull());
            ++notImages;
            continue;
        }
        ++drawn;
        EXPECT_EQ(fetched.contentType.toStdString(), description.at("content_type").get<std::string>());
        const QSize size = reader.size();
        EXPECT_EQ(reader.format(), description.at("format") == "png" ? "png" : "jpeg");
        EXPECT_EQ(size, QSize(description.at("width"), description.at("height")));
        // An invalid size is -1 by -1 and would spoil the extremes; the comparison above has
        // already recorded the mismatch.
        if (!size.isValid())
            continue;
        narrowest = std::min(narrowest, size.width());
        widest = std::max(widest, size.width());
        flattest = std::max(flattest, double(size.width()) / size.height());
        tallest = std::min(tallest, double(size.width()) / size.height());
    }
    // These totals make the test fail if the stories stop covering a case, which the loop alone
    // would not notice.
    EXPECT_GE(drawn, 100);
    for (const int count : {missing, notImages, plainHttp, none, thumbnails, hinted})
        EXPECT_GT(count, 0);
    EXPECT_LE(narrowest, 120);
    EXPECT_GE(widest, 1500);
    EXPECT_LE(widest, 1600);
    EXPECT_LE(tallest, 0.55);
    EXPECT_GE(flattest, 2.9);
    EXPECT_LE(flattest, 3.0);
}

} // namespace
} // namespace halcyra::testing
