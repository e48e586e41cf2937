/*
 * Checks the plain functions behind the news components against values written out by hand,
 * without a window or a QML engine. The tests share no state and can run in any order. Most walk a
 * table of inputs and expected results and stream the input or the row's name, so a failure points
 * to its row and the rest are still checked. Thresholds are probed on both sides, so moving one in
 * the code means changing the rows next to it here.
 */
#include "news_ui/card_metrics.h"
#include "news_ui/category_label.h"
#include "news_ui/destination_label.h"
#include "news_ui/editorial_image_box.h"
#include "news_ui/news_icon.h"
#include "news_ui/news_layout.h"
#include "news_ui/news_palette.h"
#include "news_ui/skeleton_tint.h"
#include "news_ui/toolbar_button_style.h"

#include <gtest/gtest.h>

using namespace halcyra;

TEST(NewsLayout, ClassBoundaries) {
    const std::pair<double, NewsLayoutSize> cases[] = {
        {0, NewsLayoutSize::compact},     {599, NewsLayoutSize::compact}, {599.5, NewsLayoutSize::compact},
        {600, NewsLayoutSize::medium},    {899, NewsLayoutSize::medium},  {900, NewsLayoutSize::expanded},
        {1199, NewsLayoutSize::expanded}, {1200, NewsLayoutSize::large},  {4000, NewsLayoutSize::large},
    };
    for (const auto& [width, expected] : cases)
        EXPECT_EQ(NewsLayout::size(width), expected) << width;
}

// Colours are written as AARRGGBB. Three light ones are translucent, such as 0x0C18344F with an
// alpha of 12 out of 255, while all the dark ones are opaque. The values follow the struct's field
// order, so a field added in the middle shifts those after it. SkeletonTint below has its own copy
// of 0x0C18344F that does not follow a change here.
TEST(NewsPalette, LightAndDarkSets) {
    const NewsPaletteColors light{0xFFEEF2F6, 0xFFFAFBFD, 0xFFFFFFFF, 0xFF627181,
                                  0x152D74B2, 0x0C18344F, 0x16182C40, 0xFF245F94};
    const NewsPaletteColors dark{0xFF000000, 0xFF000000, 0xFF121212, 0xFFA6A6A6,
                                 0xFF2B2B2D, 0xFF1B1B1D, 0xFF242424, 0xFFE5E5E5};
    EXPECT_EQ(newsPaletteColors(false), light);
    EXPECT_EQ(newsPaletteColors(true), dark);
}

// An id the functions do not know falls back to "latest" and "newspaper", and so does an empty
// one. Labels are text keys and not ids: "top" gives the label "headline", yet "headline" passed
// in as an id is unknown.
TEST(CategoryLabelAndIcon, EveryCategoryAndOthers) {
    struct Case {
        const char* id;
        const char* label;
        const char* icon;
    };
    const Case cases[] = {
        {"top", "headline", "newspaper"},
        {"world", "world", "public"},
        {"local", "local", "place"},
        {"business", "business", "show_chart"},
        {"technology", "technology", "memory"},
        {"science", "science", "science"},
        {"society", "society", "groups"},
        {"culture", "culture", "menu_book"},
        {"entertainment", "entertainment", "movie"},
        {"sports", "sports", "emoji_events"},
        {"health", "health", "monitor_heart"},
        {"latest", "latest", "newspaper"},
        {"", "latest", "newspaper"},
        {"World", "latest", "newspaper"}, // ids are compared exactly
        {"headline", "latest", "newspaper"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(categoryLabel(QString::fromUtf8(c.id)), QString::fromUtf8(c.label)) << c.id;
        EXPECT_EQ(newsIcon(QString::fromUtf8(c.id)), QString::fromUtf8(c.icon)) << c.id;
    }
}

TEST(EditorialImageBox, HttpsRule) {
    EXPECT_TRUE(isHttpsImageUrl(QStringLiteral("https://img.example/a.jpg")));
    for (const char* url : {"", "http://img.example/a.jpg", "HTTPS://img.example/a.jpg",
                            " https://img.example/a", "ftp://img.example/a.jpg", "//img.example/a.jpg"})
        EXPECT_FALSE(isHttpsImageUrl(QString::fromUtf8(url))) << url;
}

// The box takes the picture's aspect ratio clamped to 0.7 to 2.5, gets its height from the
// available width and is then capped in height without getting narrower; the picture is fitted
// whole inside it. For 1200x300 in 700 the ratio 4 becomes 2.5, 700 / 2.5 = 280 is capped at 260,
// and the picture is 700 / 4 = 175 high.
TEST(EditorialImageBox, HeroAspectAndHeightRules) {
    struct Case {
        const char* name;
        QSize natural;
        bool hero;
        double window;
        double available;
        QSizeF box; // empty: nothing drawn
        QSizeF image;
    };
    // A feature is capped at 260 and a hero at 440. In a window 600 wide or more a hero needs a
    // source of at least 900x350, so 899x600 and 1600x349 draw nothing, while 640x400 still passes
    // at 599. For 1600x1000 in 1000 the height 625 is cut to 440 and the picture becomes 440 * 1.6
    // = 704 wide.
    const Case cases[] = {
        {"unknown size", {}, false, 1280, 700, {}, {}},
        {"hero 1200x300 is too low", {1200, 300}, true, 1280, 700, {}, {}},
        {"the same image in a feature: clamped to 2.5, 260 high at most",
         {1200, 300},
         false,
         1280,
         700,
         {700, 260},
         {700, 175}},
        {"a wide one narrower than the cap", {1200, 300}, false, 1280, 500, {500, 200}, {500, 125}},
        {"400x1200 clamped to 0.7", {400, 1200}, false, 1280, 140, {140, 200}, {200 / 3.0, 200}},
        {"hero 640x400 on a window 599 wide", {640, 400}, true, 599, 560, {560, 350}, {560, 350}},
        {"hero 640x400 on a window 600 wide", {640, 400}, true, 600, 560, {}, {}},
        {"hero needs 900 wide from a 600 window", {899, 600}, true, 1280, 700, {}, {}},
        {"hero at its minimum, clamped to 2.5",
         {900, 350},
         true,
         1280,
         700,
         {700, 280},
         {700, 700 * 350 / 900.0}},
        {"hero capped at 440", {1600, 1000}, true, 1280, 1000, {1000, 440}, {704, 440}},
        {"hero height 349", {1600, 349}, true, 1280, 700, {}, {}},
        {"no width to draw in", {1600, 900}, false, 1280, 0, {}, {}},
    };
    for (const Case& c : cases) {
        const EditorialImageBox box = editorialImageBox(c.natural, c.hero, c.window, c.available);
        // A default QSizeF is invalid and counts as empty, so a row with {} asks for no picture
        // and has no sizes to compare.
        EXPECT_EQ(box.shown(), !c.box.isEmpty()) << c.name;
        if (!box.shown())
            continue;
        // Sizes such as 200 / 3 have no exact double, hence the small tolerance.
        EXPECT_NEAR(box.box.width(), c.box.width(), 1e-6) << c.name;
        EXPECT_NEAR(box.box.height(), c.box.height(), 1e-6) << c.name;
        EXPECT_NEAR(box.image.width(), c.image.width(), 1e-6) << c.name;
        EXPECT_NEAR(box.image.height(), c.image.height(), 1e-6) << c.name;
    }
}

// The headline size changes exactly at 760, and 759.9 is not rounded up to it. The compact tile
// has a smaller title and thumbnail but allows more title lines, six instead of four.
TEST(CardMetrics, HeadlineSizeAndTileSizes) {
    EXPECT_EQ(headlineFontSize(759), 27);
    EXPECT_EQ(headlineFontSize(759.9), 27);
    EXPECT_EQ(headlineFontSize(760), 32);
    const ArticleTileMetrics regular = articleTileMetrics(false);
    const ArticleTileMetrics compact = articleTileMetrics(true);
    EXPECT_EQ(std::tuple(regular.titleFontSize, regular.titleMaxLines, regular.thumbnail),
              std::tuple(17, 4, QSize(112, 84)));
    EXPECT_EQ(std::tuple(compact.titleFontSize, compact.titleMaxLines, compact.thumbnail),
              std::tuple(15, 6, QSize(76, 66)));
}

TEST(SkeletonTint, PulseRunsFromFourteenToTwentyTwoHundredthsOfHover) {
    // Light palette: hover 0x0C18344F over white; only the hover colour's own alpha is replaced.
    const QColor hover = QColor::fromRgba(0x0C18344F);
    const QColor surface = QColor::fromRgba(0xFFFFFFFF);
    // Blends one channel over white: red 0x18 is 24, so at 0.14 it gives 24 * 0.14 + 255 * 0.86 =
    // 222.66, rounded to 223.
    const auto expected = [](double alpha) {
        const auto channel = [alpha](int top) { return qRound(top * alpha + 255 * (1 - alpha)); };
        return qRgb(channel(0x18), channel(0x34), channel(0x4F));
    };
    // Halfway through the pulse the alpha is 0.14 + 0.5 * 0.08 = 0.18. Values outside 0 to 1 are
    // held at the nearer end.
    const std::pair<double, double> cases[] = {{0, 0.14}, {0.5, 0.18}, {1, 0.22}, {-1, 0.14}, {2, 0.22}};
    for (const auto& [pulse, alpha] : cases) {
        const QColor tint = skeletonTint(hover, surface, pulse);
        EXPECT_EQ(tint.alpha(), 255) << pulse;
        const QRgb want = expected(alpha);
        // One step of difference is allowed, since the function may round a channel differently
        // from qRound().
        EXPECT_NEAR(tint.red(), qRed(want), 1) << pulse;
        EXPECT_NEAR(tint.green(), qGreen(want), 1) << pulse;
        EXPECT_NEAR(tint.blue(), qBlue(want), 1) << pulse;
    }
}

// The first argument is pressed, the second hovered. A button held down under the pointer is both,
// and the pressed colour has to show. At rest only the alpha counts, since the other channels of a
// fully transparent colour are not seen.
TEST(ToolbarButtonStyle, PressedWinsOverHovered) {
    EXPECT_EQ(ToolbarButtonStyle::background(true, true).rgba(), 0x162D86CEu);
    EXPECT_EQ(ToolbarButtonStyle::background(true, false).rgba(), 0x162D86CEu);
    EXPECT_EQ(ToolbarButtonStyle::background(false, true).rgba(), 0x12A5BDCFu);
    EXPECT_EQ(ToolbarButtonStyle::background(false, false).alpha(), 0);
}

// The two toggles read in opposite ways: the bookmark shows the state it is in, while the focus
// mode icon shows the way out of it.
TEST(ToggleIcons, FilledWhileOnFullScreenExitWhileInFocusMode) {
    EXPECT_EQ(bookmarkIcon(true), u"bookmark"_qs);
    EXPECT_EQ(bookmarkIcon(false), u"bookmark_border"_qs);
    EXPECT_EQ(focusModeIcon(true), u"fullscreen_exit"_qs);
    EXPECT_EQ(focusModeIcon(false), u"fullscreen"_qs);
}

// The label shows when either flag is set; the four rows are all the combinations.
TEST(DestinationLabel, TheRailLabelsOnlyTheSelectedDestination) {
    const struct {
        bool labelAlways, selected, shown;
    } cases[] = {
        {false, false, false}, // rail, another destination
        {false, true, true},   // rail, the selected one
        {true, false, true},   // bottom bar
        {true, true, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(destinationLabelShown(c.labelAlways, c.selected), c.shown) << c.labelAlways << c.selected;
}
