/*
 * Checks how an article's category, text length and image size pick one of six editorial
 * templates, and how the reader's width sets the least width of a large image. Each table row
 * sends one article through editorialTemplate and compares the names of the templates, so a
 * failure prints words and the row's label. Many rows sit just on either side of a limit, which
 * pins both the limits and the order of the steps.
 */
#include "editorial_layout/editorial_template.h"

#include <gtest/gtest.h>

using namespace halcyra;

namespace {

// Sets just the id and the category; text length and image size go to editorialTemplate as
// arguments of their own, so a row can vary them without an article body.
NewsArticle inCategory(const char* category) {
    return NewsArticle({.article_id = QStringLiteral("a"), .category = QString::fromLatin1(category)});
}

// The switch has no default, so a compiler that warns about unhandled enumerators can point out a
// template added later; the return after it serves values outside the enum.
const char* name(EditorialTemplate value) {
    switch (value) {
    case EditorialTemplate::compact:
        return "compact";
    case EditorialTemplate::classic:
        return "classic";
    case EditorialTemplate::hero:
        return "hero";
    case EditorialTemplate::photo:
        return "photo";
    case EditorialTemplate::magazine:
        return "magazine";
    case EditorialTemplate::longform:
        return "longform";
    }
    return "?";
}

} // namespace

TEST(EditorialTemplate, FirstMatchingStepWins) {
    // Stands for an article without an image: with 2000 characters society still becomes magazine,
    // while top ends as compact.
    const std::optional<QSize> none;
    const struct {
        const char* label;
        const char* category;
        int textLength;
        std::optional<QSize> image;
        // Least width of a large image: at 600, a 700x360 image makes a top story a hero, while a
        // business story with a 599x900 image stays classic.
        int minWidth;
        EditorialTemplate expected;
    } cases[] = {
        {"3800 characters are longform whatever else", "sports", 3800, QSize(1200, 800), 900,
         EditorialTemplate::longform},
        {"3799 are not", "society", 3799, none, 900, EditorialTemplate::magazine},
        {"sports, 1200x800 (ratio 1.5)", "sports", 1000, QSize(1200, 800), 900, EditorialTemplate::photo},
        {"sports, 1800x900 (ratio 2.0) is no photo", "sports", 1000, QSize(1800, 900), 900,
         EditorialTemplate::classic},
        {"ratio just below 1.8", "culture", 100, QSize(1799, 1000), 900, EditorialTemplate::photo},
        {"ratio exactly 1.8", "science", 100, QSize(1800, 1000), 900, EditorialTemplate::compact},
        {"photo needs a large image", "science", 1000, QSize(899, 600), 900, EditorialTemplate::classic},
        {"world 1000x400: too low for minWidth 900", "world", 1000, QSize(1000, 400), 900,
         EditorialTemplate::classic},
        {"world 1000x400 with 800 characters", "world", 800, QSize(1000, 400), 900,
         EditorialTemplate::compact},
        {"world 1000x500 is large", "world", 100, QSize(1000, 500), 900, EditorialTemplate::hero},
        {"minWidth 600: 700x360 is large", "top", 100, QSize(700, 360), 600, EditorialTemplate::hero},
        {"minWidth 600: 700x349 is not", "top", 1000, QSize(700, 349), 600, EditorialTemplate::classic},
        {"minWidth 600: 599 wide is not", "business", 1000, QSize(599, 900), 600, EditorialTemplate::classic},
        {"technology hero", "technology", 5, QSize(900, 500), 900, EditorialTemplate::hero},
        {"society, 2000 characters, no image", "society", 2000, none, 900, EditorialTemplate::magazine},
        {"magazine at 1700", "culture", 1700, none, 600, EditorialTemplate::magazine},
        {"1699 is not magazine", "culture", 1699, none, 600, EditorialTemplate::compact},
        {"science with a wide large image", "science", 2000, QSize(2000, 1000), 900,
         EditorialTemplate::magazine},
        {"top, 2000 characters, no image", "top", 2000, none, 900, EditorialTemplate::compact},
        {"849 characters with an image", "health", 849, QSize(100, 100), 900, EditorialTemplate::compact},
        {"850 characters with an image", "health", 850, QSize(100, 100), 900, EditorialTemplate::classic},
        {"large image outside every list", "health", 1000, QSize(2000, 1000), 900,
         EditorialTemplate::classic},
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(name(editorialTemplate(inCategory(c.category), c.textLength, c.image, c.minWidth)),
                     name(c.expected))
            << c.label;
    }
}

TEST(EditorialTemplate, MinWidthFollowsTheReadersWidth) {
    // The step lies exactly at 600: 599.5 still gives the smaller minimum, 600 already the larger.
    EXPECT_EQ(editorialMinWidth(599.5), 600);
    EXPECT_EQ(editorialMinWidth(600), 900);
    EXPECT_EQ(editorialMinWidth(1400), 900);
}
