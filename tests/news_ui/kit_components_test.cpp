/*
 * Builds the news components from short QML snippets in the fixture's window, drives them with
 * synthetic mouse and key events, and reads back geometry, properties, accessibility data and
 * signal counts. Bindings, animations and loading settle later, so checks that depend on them
 * first wait while the event loop runs. Where several variants are clicked in turn, each is
 * deleted before the next is made, so that none lies over another. Image tests use addresses that
 * cannot load or a local HTTPS server.
 */
#include "kit_fixture.h"
#include "main/news_theme.h"
#include "news_image_cache/news_image_cache.h"
#include "news_image_cache/news_image_probe.h"
#include "news_ui/news_palette.h"
#include "support/https_image_server.h"
#include "support/image_file.h"

#include <QFontMetricsF>
#include <QSignalSpy>
#include <QTest>

using namespace halcyra;
using namespace halcyra::testing;

namespace {

class KitComponents : public KitFixture {
  protected:
    // The item must already have its size and place in the window, since the centre is worked out
    // from them and mapped to scene coordinates.
    void click(QQuickItem* item) {
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, centre.toPoint());
    }
    // The key is sent to the window, which passes it to the item with active focus, so focus is
    // moved first; the Tab reason makes it count as keyboard focus.
    void press(QQuickItem* item, Qt::Key key) {
        item->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(window.get(), key);
    }
};

// Sets no image address, which tests add where they need one. The source name has a part after the
// dot that the cards' accessible description is expected to drop, leaving Daily Lantern.
const NewsArticle::Fields story{.article_id = u"a1"_qs,
                                .source_name = u"Daily Lantern · Culture desk"_qs,
                                .title = u"Harbour lights return for the winter festival"_qs,
                                .summary = u"Lanterns line the quay again."_qs,
                                .category = u"culture"_qs};

} // namespace

TEST_F(KitComponents, CardsAreButtonsNamedByTheHeadline) {
    const std::pair<const char*, QString> cards[] = {
        {"HeadlineCard", u"HeadlineCard { width: 600 }"_qs},
        {"ArticleTile", u"ArticleTile { width: 600 }"_qs},
        {"ArticleTile compact", u"ArticleTile { width: 400; compact: true }"_qs},
    };
    for (const auto& [name, qml] : cards) {
        QQuickItem* item = make(qml, {{u"story"_qs, QVariant::fromValue(card(story, true, true))}});
        ASSERT_NE(item, nullptr) << name;
        ASSERT_TRUE(waitForFrame());
        QAccessibleInterface* a11y = accessible(item);
        ASSERT_NE(a11y, nullptr) << name;
        EXPECT_EQ(a11y->role(), QAccessible::Button) << name;
        EXPECT_EQ(a11y->text(QAccessible::Name), story.title) << name;
        EXPECT_EQ(a11y->text(QAccessible::Description), u"Daily Lantern, Dec 15 09:30, Read, Saved"_qs)
            << name;

        // One mouse click and three key presses make four activations. Return and Enter are both
        // tried because Qt gives the main key and the keypad key different codes.
        QSignalSpy activated(item, SIGNAL(activated()));
        click(item);
        press(item, Qt::Key_Space);
        press(item, Qt::Key_Return);
        press(item, Qt::Key_Enter);
        EXPECT_EQ(activated.count(), 4) << name;
        delete item;
    }
}

TEST_F(KitComponents, TileThumbnailOnlyForHttpsImagesAndItsSpaceStays) {
    struct Case {
        const char* image;
        bool compact;
        bool thumbnail;
        QSizeF size;
    };
    const Case cases[] = {
        {"", false, false, {}},
        {"http://127.0.0.1:1/a.png", false, false, {}},
        // Fails to load (nothing listens there), yet its place is kept.
        {"https://127.0.0.1:1/a.png", false, true, {112, 84}},
        {"https://127.0.0.1:1/a.png", true, true, {76, 66}},
    };
    for (const Case& c : cases) {
        NewsArticle::Fields fields = story;
        if (*c.image)
            fields.image_url = QString::fromUtf8(c.image);
        QQuickItem* tile =
            make(u"ArticleTile { width: 500 }"_qs,
                 {{u"story"_qs, QVariant::fromValue(card(fields))}, {u"compact"_qs, c.compact}});
        ASSERT_NE(tile, nullptr);
        QQuickItem* thumbnail = find(tile, u"tileThumbnail"_qs);
        QQuickItem* title = find(tile, u"tileTitle"_qs);
        ASSERT_TRUE(thumbnail && title);
        EXPECT_EQ(thumbnail->isVisible(), c.thumbnail) << c.image;
        // 24 pixels are taken off in each case, and a thumbnail takes its own width and 12 more:
        // 500 − 24 = 476 without one, 476 − 112 − 12 = 352 with the normal one and 476 − 76 − 12 =
        // 388 with the compact one.
        const double textWidth = 500 - 24 - (c.thumbnail ? c.size.width() + 12 : 0);
        EXPECT_DOUBLE_EQ(title->width(), textWidth) << c.image;
        if (c.thumbnail) {
            auto* probe = thumbnail->findChild<NewsImageProbe*>();
            // The size is compared once the probe has given up, because that is when a thumbnail
            // tied to its picture would collapse.
            ASSERT_TRUE(QTest::qWaitFor([&] { return probe->failed(); })) << c.image;
            EXPECT_EQ(thumbnail->size(), c.size) << c.image;
            EXPECT_EQ(thumbnail->property("source").toString(), QString()) << c.image;
        }
        EXPECT_EQ(title->property("font").value<QFont>().pixelSize(), c.compact ? 15 : 17);
        EXPECT_EQ(title->property("maximumLineCount").toInt(), c.compact ? 6 : 4);
        delete tile;
    }
}

TEST_F(KitComponents, HeadlineSizeFollowsTheWindowWidth) {
    // The two widths lie on either side of the step: at 759 the headline uses 27 pixels, at 760 it
    // uses 32. The card itself stays 500 wide, so the change has to come from the window.
    for (const auto& [width, size] : {std::pair(759, 27), std::pair(760, 32)}) {
        window->resize(width, 640);
        // The local variable hides the fixture's function of the same name, hence this->.
        QQuickItem* card =
            make(u"HeadlineCard { width: 500 }"_qs, {{u"story"_qs, QVariant::fromValue(this->card(story))}});
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->width() == width; }));
        QQuickItem* title = find(card, u"headlineTitle"_qs);
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->property("font").value<QFont>().pixelSize(), size) << width;
        delete card;
    }
}

TEST_F(KitComponents, EditorialImageShowsOnlyKnownSizesThatItsRulesAllow) {
    // Created before any image is asked for: its constructor adds the certificate to the default
    // TLS configuration, without which the downloads would fail the certificate check.
    HttpsImageServer images;
    images.serve("/wide.png", imageFile({1200, 300}));
    images.serve("/large.png", imageFile({1600, 900}));
    images.serve("/broken.png", "not an image");
    window->resize(1280, 800);
    struct Case {
        const char* path;
        bool hero;
        double height; // 0: nothing drawn, and no space taken
    };
    // The wide picture is refused as a hero yet drawn otherwise. Its proportion of 1200 / 300 = 4
    // is limited to 2.5, which gives 700 / 2.5 = 280 pixels, and the cap lowers that to 260.
    const Case cases[] = {
        {"/wide.png", true, 0},       // too low for a lead
        {"/wide.png", false, 260},    // 4.0 clamped to 2.5 at 700 wide, capped at 260
        {"/large.png", true, 393.75}, // 700 / (16 / 9)
        {"/broken.png", false, 0},    {"/missing.png", false, 0},
    };
    for (const Case& c : cases) {
        QQuickItem* image = make(u"EditorialImage { width: 700 }"_qs,
                                 {{u"url"_qs, images.url(c.path)}, {u"hero"_qs, c.hero}});
        ASSERT_NE(image, nullptr);
        auto* probe = image->findChild<NewsImageProbe*>(QString(), Qt::FindDirectChildrenOnly);
        // Either outcome ends the wait. A known width does not yet mean a drawn image, as the wide
        // hero picture is measured and then refused.
        ASSERT_TRUE(QTest::qWaitFor([&] { return probe->failed() || probe->naturalWidth() > 0; })) << c.path;
        if (c.height > 0) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return image->implicitHeight() > 0; })) << c.path;
            EXPECT_DOUBLE_EQ(image->implicitHeight(), c.height) << c.path;
            QQuickItem* pixels = find(image, u"editorialImagePixels"_qs);
            ASSERT_TRUE(QTest::qWaitFor([&] { return pixels->property("status").toInt() == 1; })) << c.path;
        } else {
            // With an expected height of 0 there is no change to wait for, so a frame is let
            // through to give a wrong layout the chance to appear.
            ASSERT_TRUE(waitForFrame());
            EXPECT_EQ(image->implicitHeight(), 0) << c.path;
            EXPECT_FALSE(image->isVisible()) << c.path;
        }
        delete image;
    }
    // Nothing is drawn, nor space taken, before the size is known; an http image is never even asked for.
    QQuickItem* plain =
        make(u"EditorialImage { width: 700 }"_qs, {{u"url"_qs, u"http://127.0.0.1:1/a.png"_qs}});
    ASSERT_TRUE(waitForFrame());
    EXPECT_EQ(plain->implicitHeight(), 0);
    // The probe's address stays empty for http, so it has nothing to fetch.
    EXPECT_EQ(plain->findChild<NewsImageProbe*>(QString(), Qt::FindDirectChildrenOnly)->url(), QString());
    // /wide.png and /large.png are kept, the first counted once though two cases use it; the
    // broken and the missing image leave no object behind.
    EXPECT_EQ(NewsImageCache::instance().objectCount(), 2);
}

TEST_F(KitComponents, PillsAndSidebarRowsReportTheirSelection) {
    for (const char* type : {"CategoryPill", "SidebarItem"}) {
        const QString label = QString::fromUtf8(type) == u"CategoryPill" ? u"label"_qs : u"title"_qs;
        QQuickItem* item = make(QStringLiteral("%1 { width: 200; %2: \"World\"; iconName: \"public\" }")
                                    .arg(QString::fromUtf8(type), label));
        ASSERT_NE(item, nullptr);
        QAccessibleInterface* a11y = accessible(item);
        EXPECT_EQ(a11y->role(), QAccessible::Button) << type;
        EXPECT_EQ(a11y->text(QAccessible::Name), u"World"_qs) << type;
        EXPECT_TRUE(a11y->state().selectable) << type;
        EXPECT_FALSE(a11y->state().selected) << type;
        item->setProperty("selected", true);
        // The same accessibility object is asked again, so its state has to follow the property
        // and not be fixed when the object was made.
        EXPECT_TRUE(a11y->state().selected) << type;
        QSignalSpy activated(item, SIGNAL(activated()));
        press(item, Qt::Key_Space);
        press(item, Qt::Key_Return);
        EXPECT_EQ(activated.count(), 2) << type;
        delete item;
    }
}

TEST_F(KitComponents, EmptyAndErrorStates) {
    for (const bool empty : {true, false}) {
        QQuickItem* state = make(u"NewsEmptyState { width: 600; height: 500 }"_qs, {{u"empty"_qs, empty}});
        ASSERT_NE(state, nullptr);
        ASSERT_TRUE(waitForFrame());
        QQuickItem* headline = find(state, u"emptyStateHeadline"_qs);
        EXPECT_EQ(headline->property("text").toString(),
                  empty ? u"No recent news is available yet."_qs : u"News is temporarily unavailable"_qs);
        // The hint belongs to the error state; with empty set, the headline and the button stand
        // without it.
        EXPECT_EQ(find(state, u"emptyStateHint"_qs)->isVisible(), !empty);
        QQuickItem* retry = find(state, u"retryButton"_qs);
        EXPECT_EQ(accessible(retry)->text(QAccessible::Name), u"Reload"_qs);
        QAccessibleInterface* named = accessible(headline->parentItem());
        EXPECT_TRUE(named->text(QAccessible::Name).startsWith(headline->property("text").toString()));
        QSignalSpy retried(state, SIGNAL(retry()));
        click(retry);
        press(retry, Qt::Key_Space);
        EXPECT_EQ(retried.count(), 2);
        delete state;
    }
}

TEST_F(KitComponents, SkeletonPulsesOnlyWhileShown) {
    QQuickItem* skeleton = make(u"NewsSkeleton { width: 600; height: 800 }"_qs);
    ASSERT_NE(skeleton, nullptr);
    EXPECT_EQ(accessible(skeleton)->text(QAccessible::Name), u"Loading news"_qs);
    const double first = skeleton->property("pulse").toDouble();
    // Seeing the value change once proves that the pulse runs, so standing still later is due to
    // the hiding.
    ASSERT_TRUE(QTest::qWaitFor([&] { return skeleton->property("pulse").toDouble() != first; }));
    skeleton->setVisible(false);
    // The short pause lets a step already under way finish before the value is taken; 200 ms later
    // it must be unchanged.
    QTest::qWait(50);
    const double stopped = skeleton->property("pulse").toDouble();
    QTest::qWait(200);
    EXPECT_EQ(skeleton->property("pulse").toDouble(), stopped);
}

TEST_F(KitComponents, ToolbarButtonIsNamedAndSized) {
    QQuickItem* button = make(u"ToolbarIconButton { text: \"Settings\"; iconName: \"settings\" }"_qs);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->size(), QSizeF(40, 40));
    EXPECT_EQ(accessible(button)->text(QAccessible::Name), u"Settings"_qs);
    QSignalSpy activated(button, SIGNAL(activated()));
    click(button);
    press(button, Qt::Key_Enter);
    EXPECT_EQ(activated.count(), 2);
}

// The kit's own button: its background fills the insets and its content the padding, and it is as
// large as they need; a press clicks it only when let go over it; Space clicks it; only focus from the
// keyboard shows where it is.
TEST_F(KitComponents, ButtonLaysOutItsPartsAndClicksOnlyWhenLetGoOverIt) {
    QQuickItem* button = make(u"NewsButton { padding: 10; leftPadding: 20; topInset: 4; "
                              "background: Item { implicitWidth: 60 } "
                              "contentItem: Item { implicitWidth: 50; implicitHeight: 20 } }"_qs);
    ASSERT_NE(button, nullptr);
    // The content decides both: 20 + 50 + 10 = 80 is wider than the background's 60, and 10 + 20 +
    // 10 = 40 is higher than the top inset of 4.
    EXPECT_EQ(button->size(), QSizeF(80, 40));
    button->setSize({120, 60});
    const auto part = [&](const char* name) { return qvariant_cast<QQuickItem*>(button->property(name)); };
    // At 120 × 60 the background loses the top inset, leaving 60 − 4 = 56 in height. The content
    // loses 20 on the left and 10 on each other side, leaving 90 × 40.
    EXPECT_EQ(QRectF(part("background")->position(), part("background")->size()), QRectF(0, 4, 120, 56));
    EXPECT_EQ(QRectF(part("contentItem")->position(), part("contentItem")->size()), QRectF(20, 10, 90, 40));

    QSignalSpy clicked(button, SIGNAL(clicked()));
    const QPoint inside = button->mapToScene({60, 30}).toPoint();
    const QPoint outside = button->mapToScene({200, 30}).toPoint();
    QTest::mousePress(window.get(), Qt::LeftButton, {}, inside);
    EXPECT_TRUE(button->property("pressed").toBool());
    // Leaving the button with the mouse still held already ends the pressed state, and the release
    // out there must then not click.
    QTest::mouseMove(window.get(), outside);
    EXPECT_FALSE(button->property("pressed").toBool());
    QTest::mouseRelease(window.get(), Qt::LeftButton, {}, outside);
    EXPECT_EQ(clicked.count(), 0);
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, inside);
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_TRUE(button->hasActiveFocus());
    // The mouse click gave the button focus, but the focus mark is kept for the keyboard.
    EXPECT_FALSE(button->property("visualFocus").toBool());

    QTest::keyClick(window.get(), Qt::Key_Space);
    EXPECT_EQ(clicked.count(), 2);
    // Focus is given up first, so that it arrives anew, this time with a keyboard reason.
    button->setFocus(false);
    button->forceActiveFocus(Qt::BacktabFocusReason);
    EXPECT_TRUE(button->property("visualFocus").toBool());
    button->setEnabled(false);
    EXPECT_FALSE(button->property("visualFocus").toBool());
}

// A toolbar button's tooltip is made once the pointer rests on the button, and goes with it.
TEST_F(KitComponents, ToolbarButtonShowsItsNameAsATooltipWhileHovered) {
    QQuickItem* button = make(u"ToolbarIconButton { text: \"Settings\"; iconName: \"settings\" }"_qs);
    ASSERT_NE(button, nullptr);
    QQuickItem* loader = find(button, u"toolTipLoader"_qs);
    ASSERT_NE(loader, nullptr);
    // Read afresh on each call, since the loader's item comes and goes; while there is none the
    // cast yields a null pointer, which the first wait checks before reading from it.
    const auto tip = [&] { return qvariant_cast<QObject*>(loader->property("item")); };
    QTest::mouseMove(window.get(), button->mapToScene({20, 20}).toPoint());
    ASSERT_TRUE(QTest::qWaitFor([&] { return tip() && tip()->property("opened").toBool(); }));
    EXPECT_EQ(tip()->property("text").toString(), u"Settings"_qs);
    QTest::mouseMove(window.get(), button->mapToScene({300, 300}).toPoint());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !tip(); }));
}

// A list's scroll bar lies along its trailing edge and tells where the view is and how much of the list
// it shows; dragging the thumb scrolls the list by as much, and pressing beside it moves it there.
TEST_F(KitComponents, ScrollBarFollowsTheListAndScrollsIt) {
    // Forty rows of 100 make 4000 pixels, of which 400 are in view. The bar's size is therefore
    // 400 / 4000 = 0.1, and at a contentY of 1800 its position is 1800 / 4000 = 0.45.
    QQuickItem* list = make(u"ListView { id: list; width: 300; height: 400; model: 40; "
                            "delegate: Item { width: 300; height: 100 } "
                            "NewsScrollBar { objectName: \"bar\"; view: list } }"_qs);
    ASSERT_NE(list, nullptr);
    QQuickItem* bar = find(list, u"bar"_qs);
    ASSERT_NE(bar, nullptr);
    // Items declared inside a ListView go to its moving contentItem, so the bar must end up with
    // the list itself as parent, or it would scroll away with the rows.
    EXPECT_EQ(bar->parentItem(), list);
    EXPECT_EQ(QRectF(bar->position(), bar->size()), QRectF(290, 0, 10, 400));
    EXPECT_DOUBLE_EQ(bar->property("size").toDouble(), 0.1);
    EXPECT_DOUBLE_EQ(bar->property("position").toDouble(), 0);
    EXPECT_EQ(accessible(bar)->role(), QAccessible::ScrollBar);
    list->setProperty("contentY", 1800);
    EXPECT_DOUBLE_EQ(bar->property("position").toDouble(), 0.45);

    // The thumb is 39.6 high at 2 + 0.45 × 396; dragging it 99 pixels (a quarter of the track) down
    // scrolls a quarter of the list.
    const QPoint thumb = bar->mapToScene({5, 2 + 178.2 + 20}).toPoint();
    // The press lands near the middle of the thumb: 2 + 178.2 is its top, and 20 is about half of
    // its height of 39.6.
    QTest::mousePress(window.get(), Qt::LeftButton, {}, thumb);
    QTest::mouseMove(window.get(), thumb + QPoint(0, 50));
    QTest::mouseMove(window.get(), thumb + QPoint(0, 99));
    QTest::mouseRelease(window.get(), Qt::LeftButton, {}, thumb + QPoint(0, 99));
    // 99 / 396 of 4000 is 1000, which is added to the 1800 from before the drag.
    EXPECT_NEAR(list->property("contentY").toDouble(), 2800, 1);
    // The thumb now reaches from about 279 to 319, so a press at 398 falls below it and asks for
    // the end, where the list stops at 4000 − 400 = 3600.
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, bar->mapToScene({5, 398}).toPoint());
    EXPECT_NEAR(list->property("contentY").toDouble(), 3600, 1);
}

TEST_F(KitComponents, EveryKitIconIsOneGlyphOfTheIconFont) {
    ASSERT_FALSE(app->theme()->iconFontFamily().isEmpty()) << "the icon font is not built in";
    const QStringList names{u"newspaper"_qs, u"public"_qs,       u"place"_qs,         u"show_chart"_qs,
                            u"memory"_qs,    u"science"_qs,      u"groups"_qs,        u"menu_book"_qs,
                            u"movie"_qs,     u"emoji_events"_qs, u"monitor_heart"_qs, u"article"_qs,
                            u"wifi_off"_qs,  u"refresh"_qs};
    for (const QString& name : names) {
        QQuickItem* icon = make(u"NewsIcon { size: 18 }"_qs, {{u"name"_qs, name}});
        ASSERT_NE(icon, nullptr);
        // 27 is one and a half times the icon size of 18. A name that the font does not turn into
        // a single glyph is drawn letter by letter and comes out wider.
        EXPECT_LE(icon->property("contentWidth").toDouble(), 27) << qPrintable(name);
        delete icon;
    }
}

TEST_F(KitComponents, TabWalksTheControlsAndShowsWhereItIs) {
    QQuickItem* column = make(u"Column { width: 400; "
                              "ArticleTile { objectName: \"first\"; width: 400 } "
                              "CategoryPill { objectName: \"pill\"; label: \"World\" } "
                              "SidebarItem { objectName: \"row\"; width: 216; title: \"Science\" } "
                              "ToolbarIconButton { objectName: \"button\"; text: \"Search\" } }"_qs);
    ASSERT_NE(column, nullptr);
    QQuickItem* first = find(column, u"first"_qs);
    first->forceActiveFocus(Qt::TabFocusReason);
    for (const char* name : {"pill", "row", "button"}) {
        QTest::keyClick(window.get(), Qt::Key_Tab);
        QQuickItem* focused = find(column, QString::fromUtf8(name));
        // Each Tab starts from where the last one ended, so one miss makes the later steps
        // meaningless and ends the test.
        ASSERT_TRUE(focused->hasActiveFocus()) << name;
        EXPECT_TRUE(focused->property("visualFocus").toBool()) << name;
        // The focus ring: a 2-pixel border in the accent colour.
        QQuickItem* frame = qvariant_cast<QQuickItem*>(focused->property("background"));
        EXPECT_EQ(frame->property("border").value<QObject*>()->property("width").toInt(), 2) << name;
    }
}

TEST_F(KitComponents, HoverTintsTilesAndLiftsHeadlineCards) {
    window->resize(1280, 800);
    QQuickItem* column = make(u"Column { y: 100; width: 600; "
                              "ArticleTile { objectName: \"tile\"; width: 600 } "
                              "HeadlineCard { objectName: \"card\"; width: 600 } }"_qs,
                              {});
    ASSERT_NE(column, nullptr);
    QQuickItem* tile = find(column, u"tile"_qs);
    QQuickItem* headline = find(column, u"card"_qs);
    tile->setProperty("story", QVariant::fromValue(card(story)));
    headline->setProperty("story", QVariant::fromValue(card(story)));
    ASSERT_TRUE(waitForFrame());
    QQuickItem* background = qvariant_cast<QQuickItem*>(tile->property("background"));
    EXPECT_EQ(background->property("color").value<QColor>().alpha(), 0);

    QTest::mouseMove(window.get(), tile->mapToScene(QPointF(300, 20)).toPoint());
    ASSERT_TRUE(QTest::qWaitFor([&] { return tile->property("hovered").toBool(); }));
    // The number is ARGB with an alpha of 12 out of 255. fromRgba keeps that alpha, while a QColor
    // built from the plain number would be opaque.
    const QColor hover = QColor::fromRgba(0x0C18344F);
    EXPECT_TRUE(QTest::qWaitFor([&] { return background->property("color").value<QColor>() == hover; }));

    QTest::mouseMove(window.get(), headline->mapToScene(QPointF(300, 40)).toPoint());
    ASSERT_TRUE(QTest::qWaitFor([&] { return headline->property("hovered").toBool(); }));
    // Waiting for the exact end value lets a gradual change run out; a scale on the way there does
    // not count.
    EXPECT_TRUE(QTest::qWaitFor([&] { return headline->scale() == 1.012; }));
    EXPECT_FALSE(tile->property("hovered").toBool());
    EXPECT_TRUE(QTest::qWaitFor([&] { return background->property("color").value<QColor>().alpha() == 0; }));
}

TEST_F(KitComponents, PaletteFollowsTheTheme) {
    NewsPalette* palette = app->theme()->palette();
    // The numbers are ARGB: the dark hover colour is opaque, while the light one is the nearly
    // transparent tint that the hover test expects on tiles.
    for (const auto& [mode, accent, hover] : {std::tuple(ThemeMode::dark, 0xFFE5E5E5u, 0xFF1B1B1Du),
                                              std::tuple(ThemeMode::light, 0xFF245F94u, 0x0C18344Fu)}) {
        app->setTheme(mode);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !app->theme()->transitioning(); }));
        EXPECT_EQ(palette->accent().rgba(), accent);
        EXPECT_EQ(palette->hover().rgba(), hover);
        // Reads the accent once more through NewsApp in QML, to show that components get the same
        // palette as the C++ side.
        EXPECT_EQ(make(u"Item { property color seen: NewsApp.theme.palette.accent }"_qs)
                      ->property("seen")
                      .value<QColor>()
                      .rgba(),
                  accent);
    }
}
