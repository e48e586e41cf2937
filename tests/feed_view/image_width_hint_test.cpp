/*
 * Checks how imageWidthHint works out a width from an image address alone, using a table of
 * addresses and expected results, and that storyImageWidth puts a width the story declares before
 * that hint.
 */
#include "feed_test_support.h"
#include "feed_view/feed_entries.h"
#include "feed_view/image_width_hint.h"

#include <gtest/gtest.h>

using namespace halcyra;
using namespace halcyra::testing;

TEST(ImageWidthHint, ReadsTheWidthAnImageUrlSuggests) {
    const struct {
        // A missing address and an empty one are separate rows, and both give 0.
        std::optional<QString> url;
        // 0 stands for no hint. The 1800 row shows a named size in the path beating both the 1024
        // in the path and width=640 in the query.
        qint64 expected;
    } cases[] = {
        {std::nullopt, 0},
        {"", 0},
        {"https://img.example/a b%zz", 0}, // does not parse
        {"https://img.example/news/standard/1024/photo.jpg", 1024},
        {"https://img.example/news/standard/1024/photo.jpg?width=640", 640}, // the query wins
        {"https://img.example/mediumSquareAt3X/standard/1024.jpg?width=640", 1800},
        {"https://img.example/photo.jpg?width=wide", 0},
        {"https://img.example/standard/1024.jpg?width=wide", 1024}, // an unusable query falls through
        {"https://img.example/resize/w:480/q:80/photo.jpg", 480},
        {"https://img.example/w:12/standard/3000/x.jpg", 3000}, // 3 or 4 digits
        {"https://img.example/standard/12345/x.jpg", 1234},
        {"https://img.example/photo.jpg", 0},
        {"https://img.example/photo.jpg#standard/1024", 0},      // the fragment is not the path
        {"https://img.example/photo.jpg?size=standard/1024", 0}, // nor is the query
    };
    // EXPECT_EQ lets the remaining rows run after a mismatch, and the address identifies the row
    // that failed.
    for (const auto& c : cases)
        EXPECT_EQ(imageWidthHint(c.url), c.expected) << qPrintable(c.url.value_or("(none)"));
}

TEST(ImageWidthHint, TheDeclaredWidthWinsOverTheHint) {
    EXPECT_EQ(storyImageWidth(feedStory("a", "world", "https://i.example/standard/1024/x.jpg", 300)), 300);
    EXPECT_EQ(storyImageWidth(feedStory("a", "world", "https://i.example/standard/1024/x.jpg")), 1024);
}
