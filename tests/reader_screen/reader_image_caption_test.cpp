// An image of the article with its caption, drawn by the real ReaderImage: the caption belongs to the
// picture and goes when the picture fails, however it fails.

#include "../news_ui/kit_fixture.h"
#include "news_image_cache/news_image_probe.h"
#include "support/https_image_server.h"
#include "support/image_file.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace halcyra;
using namespace halcyra::testing;

namespace {

class ReaderImageCaption : public KitFixture {};

TEST_F(ReaderImageCaption, AFailedImageTakesItsCaptionWithIt) {
    HttpsImageServer images;
    images.serve("/quay.png", imageFile({800, 500}));
    images.serve("/text.png", "not an image");
    // The head of the file (its size can be read) without the pixels.
    images.serve("/cut.png", imageFile({800, 500}).substr(0, 64));
    const struct {
        const char* name;
        QString url;
        bool shown;
    } rows[] = {
        {"an image that loads", images.url("/quay.png"), true},
        {"an address that answers 404", images.url("/missing.png"), false},
        {"a file that is no image", images.url("/text.png"), false},
        {"an image cut short", images.url("/cut.png"), false},
        {"an address nothing listens at", u"https://127.0.0.1:1/quay.png"_qs, false},
        {"an address that is not https", u"http://127.0.0.1:1/quay.png"_qs, false},
    };
    for (const auto& row : rows) {
        QQuickItem* figure = make(u"ReaderImage { width: 600 }"_qs,
                                  {{u"url"_qs, row.url}, {u"caption"_qs, u"The quay at dusk"_qs}});
        ASSERT_NE(figure, nullptr);
        auto* probe = figure->findChild<NewsImageProbe*>(QString(), Qt::FindDirectChildrenOnly);
        ASSERT_NE(probe, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return probe->failed() || probe->naturalWidth() > 0; }))
            << row.name;
        QQuickItem* pixels = find(figure, u"readerImagePixels"_qs);
        // Settled: the pixels have loaded or failed, or were never asked for.
        ASSERT_TRUE(QTest::qWaitFor([&] {
            const int status = pixels->property("status").toInt();
            return probe->failed() || status == 1 || status == 3;
        })) << row.name;
        ASSERT_TRUE(waitForFrame());
        EXPECT_EQ(find(figure, u"readerImageCaption"_qs)->isVisible(), row.shown) << row.name;
        EXPECT_EQ(figure->property("failed").toBool(), !row.shown) << row.name;
        if (row.shown) {
            EXPECT_GT(figure->implicitHeight(), 500 * 600 / 800.0) << row.name;
        }
        delete figure;
    }
}

} // namespace
