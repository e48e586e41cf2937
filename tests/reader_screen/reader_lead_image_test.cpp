/*
 * Runs the reader against local image servers to check when the picture above a story is shown and
 * what that does to the same picture inside the text. Each story goes into the cache first, then a
 * reader is opened on it, and the checks wait until the picture has been measured or activity has
 * ended. The measured size and the reader's width together decide whether the picture appears, and
 * a picture that is not measured leaves the compact layout.
 */
#include "main/activity_tracker.h"
#include "reader_screen_fixture.h"
#include "support/https_image_server.h"
#include "support/image_file.h"
#include "support/local_http_server.h"

#include <QTest>
#include <gtest/gtest.h>

namespace halcyra::testing {
namespace {

class ReaderLeadImageTest : public ReaderScreenTest {
  protected:
    void SetUp() override {
        // The base fixture is set up before the pictures are added to this class's own server.
        ReaderScreenTest::SetUp();
        images.serve("/large.png", imageFile(QSize(1000, 600)));
        images.serve("/small.png", imageFile(QSize(700, 400)));
    }

    // A world story led by `image`, whose text repeats the lead image twice.
    NewsArticle ledBy(const QString& id, const QString& image) {
        const NewsArticle article = story(id, {}, {.image_url = image});
        std::vector<ReaderBlock> blocks = paragraphs(3).blocks; // 1,200 characters: not compact
        // The first copy goes after the opening paragraph and the second at the end. Their
        // captions differ, so a test can tell which copy was left out.
        blocks.insert(blocks.begin() + 1, ReaderBlock::imageBlock(image, QStringLiteral("first")));
        blocks.push_back(ReaderBlock::imageBlock(image, QStringLiteral("second")));
        cache(article, resultOf(blocks));
        return article;
    }

    // The captions of the image blocks the text shows.
    static QStringList imageCaptions(ReaderScreen& reader) {
        QStringList captions;
        for (const ReaderBlockRow& row : reader.blocks()->rows()) {
            if (row.kind == ReaderBlockRow::Kind::image)
                captions.append(row.caption);
        }
        return captions;
    }

    HttpsImageServer images;
};

TEST_F(ReaderLeadImageTest, ShownByItsSizeForTheWidthAndThenLeftOutOfTheTextOnce) {
    struct Row {
        const char* name;
        const char* path;
        double width;
        bool shown;
    };
    const std::vector<Row> rows = {
        {"1000 x 600 in a reader 800 wide (needs 900 x 500)", "/large.png", 800, true},
        {"1000 x 600 in a reader 500 wide (needs 600 x 350)", "/large.png", 500, true},
        {"700 x 400 in a reader 800 wide", "/small.png", 800, false},
        {"700 x 400 in a reader 500 wide", "/small.png", 500, true},
    };
    int n = 0;
    for (const Row& row : rows) {
        const QString image = images.url(row.path);
        // Each row gets an id of its own, "lead1" to "lead4", so no row finds the story cached for
        // another.
        QPointer<ReaderScreen> reader =
            embed(inputs(ledBy(QStringLiteral("lead%1").arg(++n), image)), row.width);
        ASSERT_TRUE(loaded(reader)) << row.name;
        // The size arrives after the text has loaded; checked earlier, a picture still being
        // measured would look like one that is too small.
        ASSERT_TRUE(QTest::qWaitFor([&] { return reader->imageSize().has_value(); })) << row.name;
        ASSERT_TRUE(waitForFrame());
        EXPECT_EQ(reader->leadImage(), row.shown ? image : QString()) << row.name;
        EXPECT_EQ(item(QStringLiteral("readerLeadImage"))->isVisible(), row.shown) << row.name;
        EXPECT_EQ(imageCaptions(*reader),
                  row.shown ? QStringList({"second"}) : QStringList({"first", "second"}))
            << row.name;
        if (row.shown) {
            const QSizeF box = reader->leadImageBox();
            // At a width of 800 the bound is 800, at 500 it is 500; the limit of 960 would matter
            // only in a wider reader.
            EXPECT_LE(box.width(), std::min(960.0, row.width)) << row.name;
            EXPECT_LE(box.height(), 540) << row.name;
        }
        // takeLast removes the pointer from the fixture's list before the page is deleted, so the
        // list keeps no dangling entry. The QPointer turns null when the reader itself is gone.
        delete embeddedPages.takeLast();
        ASSERT_TRUE(QTest::qWaitFor([&] { return reader.isNull(); }));
    }
}

TEST_F(ReaderLeadImageTest, OnlyHttpsImagesAreMeasuredAndAFailedOneIsNeverShown) {
    // The same large picture over plain http, from a server that would answer; the story's text holds
    // no picture, so any request would be the lead image's measurement.
    LocalHttpServer plain;
    plain.route("/large.png", {200, {{"Content-Type", "image/png"}}, imageFile(QSize(1000, 600))});
    const QString http = plain.url("/large.png");
    const NewsArticle httpLed = story(QStringLiteral("http-led"), {}, {.image_url = http});
    cache(httpLed, paragraphs(3));
    for (const QString& image : {http, images.url("/missing.png")}) {
        QPointer<ReaderScreen> reader = push(image == http ? httpLed : ledBy(image, image));
        ASSERT_TRUE(loaded(reader));
        // That nothing is shown proves something only after all activity has ended; before that, a
        // measurement could still be on its way.
        ASSERT_TRUE(QTest::qWaitFor([] { return !ActivityTracker::instance().busy(); }));
        EXPECT_FALSE(reader->imageSize()) << image.toStdString();
        EXPECT_TRUE(reader->leadImage().isEmpty());
        EXPECT_EQ(reader->layoutTemplate(), u"compact") << "no image size: compact";
        navigator().popToFirst();
    }
    EXPECT_EQ(plain.totalRequests(), 0) << "an http lead picture is never measured";
}

} // namespace
} // namespace halcyra::testing
