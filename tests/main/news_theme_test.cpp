/*
 * Checks the theme's colour tables, the blend between them, the timed change of mode, the fixed
 * sizes and the icon font. The first two tests call themeColors and blendThemeColors directly,
 * while the later ones read colours through a NewsTheme, whose transition needs a running event
 * loop to advance. The last test runs the generator script again and compares its output with the
 * committed header, so the generated values used as expectations here are themselves checked.
 */
#include "main/generated_color_scheme.h"
#include "main/news_theme.h"

#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace halcyra;

namespace {
QRgb at(const ThemeColors& colors, ThemeColor which) {
    // The enumerator's value is the index into the table, so the order of ThemeColor and of the
    // table's entries must agree.
    return colors[static_cast<size_t>(which)];
}
} // namespace

TEST(NewsTheme, LightAndDarkEntries) {
    struct Case {
        ThemeColor which;
        QRgb light;
        QRgb dark;
    };
    // Literals mark roles with fixed colours; generated fields mark roles taken from the scheme. A
    // role can mix both: primary is generated in light but a fixed grey in dark.
    const Case cases[] = {
        {ThemeColor::surface, 0xFFF5F7FA, 0xFF000000},
        {ThemeColor::primary, generatedLightScheme.primary, 0xFFD8D8D8},
        {ThemeColor::onPrimary, generatedLightScheme.onPrimary, 0xFF000000},
        {ThemeColor::secondary, generatedLightScheme.secondary, 0xFFB8B8B8},
        {ThemeColor::onSurface, generatedLightScheme.onSurface, generatedDarkScheme.onSurface},
        {ThemeColor::outline, generatedLightScheme.outline, generatedDarkScheme.outline},
        {ThemeColor::icon, 0xFF627181, 0xFFB7B7B7},
        {ThemeColor::card, 0xFFFFFFFF, 0xFF121212},
        {ThemeColor::scrollThumb, 0x40647485, 0x40B4C0CE},
        {ThemeColor::navigationBar, 0xFFFFFFFF, 0xFF101010},
        {ThemeColor::navigationIndicator, 0x152D74B2, 0xFF2B2B2D},
        {ThemeColor::navigationSelected, 0xFF245F94, 0xFFF2F2F2},
        {ThemeColor::navigationUnselected, 0xFF627181, 0xFFAAAAAA},
        {ThemeColor::hover, 0x0C18344F, 0x10FFFFFF},
        {ThemeColor::divider, 0x16182C40, 0x18FFFFFF},
    };
    const ThemeColors light = themeColors(false);
    const ThemeColors dark = themeColors(true);
    for (const Case& c : cases) {
        EXPECT_EQ(at(light, c.which), c.light) << int(c.which);
        EXPECT_EQ(at(dark, c.which), c.dark) << int(c.which);
    }
    // The generated roles come from the two seeds: blue-tinted light, grey-teal dark.
    EXPECT_EQ(generatedLightScheme.primary, 0xFF36618Eu);
    // Shows that the dark primary expected above is an override: the generated scheme holds a
    // different value.
    EXPECT_NE(generatedDarkScheme.primary, 0xFFD8D8D8u);
}

TEST(NewsTheme, BlendMovesEveryChannel) {
    const ThemeColors light = themeColors(false);
    const ThemeColors dark = themeColors(true);
    // The ends must match exactly, with no rounding drift.
    EXPECT_EQ(blendThemeColors(light, dark, 0.0), light);
    EXPECT_EQ(blendThemeColors(light, dark, 1.0), dark);
    const QRgb half = at(blendThemeColors(light, dark, 0.5), ThemeColor::hover);
    // Alpha goes from 12 to 16, giving 14. Red goes from 24 to 255, where the midpoint 139.5 must
    // round up to 140; truncation would give 139.
    EXPECT_EQ(qAlpha(half), (0x0C + 0x10 + 1) / 2);
    EXPECT_EQ(qRed(half), (0x18 + 0xFF + 1) / 2);
}

// A change of mode moves the colours over 200 ms; the system mode follows the desktop's preference.
TEST(NewsTheme, ModeChangeAnimatesTowardTheTheme) {
    NewsTheme theme;
    EXPECT_FALSE(theme.dark());
    EXPECT_EQ(theme.surface(), QColor::fromRgba(0xFFF5F7FA));
    QSignalSpy colors(&theme, &NewsTheme::colorsChanged);
    QElapsedTimer clock;
    clock.start();
    theme.setMode(ThemeMode::dark);
    EXPECT_TRUE(theme.dark());
    EXPECT_TRUE(theme.transitioning());
    EXPECT_EQ(theme.surface(), QColor::fromRgba(0xFFF5F7FA)); // nothing has moved yet
    // qWaitFor processes events while it waits, which lets the animation run; a plain sleep would
    // leave the colours where they are.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !theme.transitioning(); }, 2000));
    EXPECT_GE(clock.elapsed(), NewsTheme::transitionMs - 20);
    EXPECT_GT(colors.count(), 2); // intermediate steps were shown
    EXPECT_EQ(theme.surface(), QColor::fromRgba(0xFF000000));
    EXPECT_EQ(theme.primary(), QColor::fromRgba(0xFFD8D8D8));

    // The next three changes follow without a wait, so dark() must answer from the chosen mode at
    // once, even while colours are still moving.
    theme.setMode(ThemeMode::system);
    EXPECT_FALSE(theme.dark());
    theme.setSystemDark(true);
    EXPECT_TRUE(theme.dark());
    theme.setMode(ThemeMode::light);
    EXPECT_FALSE(theme.dark());
    // The card colour is only final once the transition has ended.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !theme.transitioning(); }, 2000));
    EXPECT_EQ(theme.color(ThemeColor::card), QColor::fromRgba(0xFFFFFFFF));
    EXPECT_EQ(theme.iconSize(), 18);
    EXPECT_EQ(theme.navigationIconSize(), 21);
    EXPECT_EQ(theme.cardRadius(), 16);
    EXPECT_EQ(theme.scrollBarThickness(), 4);
    EXPECT_EQ(theme.scrollBarRadius(), 8);
}

TEST(NewsTheme, IconFontIsBuiltIn) {
    NewsTheme theme;
    EXPECT_EQ(theme.iconFontFamily(), u"Material Icons Outlined"_qs);
}

// The committed scheme table is what the generator writes with the pinned reference implementation.
TEST(NewsTheme, GeneratedSchemeIsCurrent) {
    const QString tools = QStringLiteral(HALCYRA_SOURCE_DIR "/tools/theme");
    if (QStandardPaths::findExecutable(QStringLiteral("node")).isEmpty() ||
        !QFileInfo::exists(tools + "/node_modules/@material/material-color-utilities/package.json"))
        GTEST_SKIP()
            << "node or the npm packages of tools/theme are not installed (scripts/setup installs them)";
    QTemporaryDir dir;
    const QString output = dir.filePath(QStringLiteral("generated_color_scheme.h"));
    QProcess node;
    node.start(QStringLiteral("node"), {tools + "/generate_color_scheme.mjs", output});
    // This is also false when the process fails to start or runs past 30 seconds, so the exit code
    // is read only after a finished run.
    ASSERT_TRUE(node.waitForFinished(30000));
    ASSERT_EQ(node.exitCode(), 0) << node.readAllStandardError().toStdString();
    QFile generated(output);
    QFile committed(QStringLiteral(HALCYRA_SOURCE_DIR "/app/main/generated_color_scheme.h"));
    // Both files must open: two failed reads would each give an empty array and compare as equal.
    ASSERT_TRUE(generated.open(QIODevice::ReadOnly) && committed.open(QIODevice::ReadOnly));
    EXPECT_EQ(generated.readAll(), committed.readAll());
}
