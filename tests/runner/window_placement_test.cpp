/*
 * Checks how the main window's place is fitted to the screens at hand, stored in a settings file
 * and brought back in the next run. The first two tests work on the placement value alone. The
 * last one starts the application delegate four times on one data folder; each run ends with its
 * block, and the next run reads what was left there, so the blocks depend on their order.
 */
#include "runner/app_delegate.h"
#include "runner/main_window.h"
#include "runner/window_placement.h"

#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace halcyra;

namespace {

const QRect laptop(0, 0, 1440, 900);
// Stands to the right of the laptop and begins 200 above it, so negative coordinates are valid
// places on this screen.
const QRect monitor(1440, -200, 2560, 1440);

TEST(WindowPlacement, FittedToTheScreensThereAreNow) {
    struct Row {
        const char* name;
        QList<QRect> screens;
        WindowPlacement remembered;
        WindowPlacement expected;
    };
    // Over the right edge, x becomes 1440 - 1280 = 160. With the screen gone, the window is
    // centred: (1440 - 1280) / 2 = 80 and (900 - 800) / 2 = 50. The window at x = 1000 has 440 of
    // its width on the laptop and 840 on the monitor, so it goes to the monitor's left edge at
    // 1440.
    const std::vector<Row> rows = {
        {"inside a screen: unchanged", {laptop}, {{100, 80}, {1280, 800}}, {{100, 80}, {1280, 800}}},
        {"maximized flag kept", {laptop}, {{100, 80}, {1280, 800}, true}, {{100, 80}, {1280, 800}, true}},
        {"over the right edge: moved in", {laptop}, {{400, 50}, {1280, 800}}, {{160, 50}, {1280, 800}}},
        {"above the top: moved down", {laptop}, {{10, -40}, {800, 600}}, {{10, 0}, {800, 600}}},
        {"larger than the screen: shrunk", {laptop}, {{0, 0}, {1600, 1000}}, {{0, 0}, {1440, 900}}},
        {"on the second screen: stays there",
         {laptop, monitor},
         {{2000, 100}, {1280, 800}},
         {{2000, 100}, {1280, 800}}},
        {"mostly on the second screen: kept within it",
         {laptop, monitor},
         {{1000, 0}, {1280, 800}},
         {{1440, 0}, {1280, 800}}},
        {"screen gone: centred on the primary one",
         {laptop},
         {{2000, 100}, {1280, 800}},
         {{80, 50}, {1280, 800}}},
        {"screen gone and too big: shrunk and centred",
         {laptop},
         {{-3000, 0}, {2000, 1200}},
         {{0, 0}, {1440, 900}}},
        {"no screens known: unchanged", {}, {{-3000, 0}, {2000, 1200}}, {{-3000, 0}, {2000, 1200}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const WindowPlacement fitted = row.remembered.fittedTo(row.screens);
        EXPECT_EQ(fitted.position, row.expected.position);
        EXPECT_EQ(fitted.size, row.expected.size);
        EXPECT_EQ(fitted.maximized, row.expected.maximized);
    }
}

TEST(WindowPlacement, ReadsOnlyWhatIsUsable) {
    QTemporaryDir dir;
    QSettings settings(dir.filePath("window.ini"), QSettings::IniFormat);
    EXPECT_EQ(WindowPlacement::read(settings), std::nullopt);

    const WindowPlacement placement{{12, 34}, {700, 500}, true};
    placement.write(settings);
    EXPECT_EQ(WindowPlacement::read(settings), placement);

    // The position stored above is still valid, yet one unusable part makes the whole placement
    // count as absent. A width of zero and a value that is no size are treated alike.
    settings.setValue("mainWindow/size", QSize(0, 500));
    EXPECT_EQ(WindowPlacement::read(settings), std::nullopt);
    settings.setValue("mainWindow/size", QStringLiteral("big"));
    EXPECT_EQ(WindowPlacement::read(settings), std::nullopt);
}

// The default QSize is invalid and stands for no size asked for, which lets the remembered one
// apply.
RunnerOptions optionsIn(const QTemporaryDir& dir, QSize windowSize = {}) {
    RunnerOptions options;
    options.dataDirectory = dir.filePath("data");
    options.windowSize = windowSize;
    options.translationServer.clear();
    return options;
}

// The window comes back where it was last closed, and maximized when it was, in the data folder's
// own settings file; a size asked for on the command line wins.
TEST(WindowPlacement, RememberedBetweenRuns) {
    QTemporaryDir dir;
    {
        AppDelegate first(optionsIn(dir));
        ASSERT_EQ(first.launch(), QString());
        MainWindow* window = first.mainWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        window->resize(620, 470);
        window->setFramePosition({40, 30});
        // The window system may apply a new size later, so the run must not end before the window
        // reports it.
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->size() == QSize(620, 470); }));
    }
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("data/window.ini")));
    {
        AppDelegate second(optionsIn(dir));
        ASSERT_EQ(second.launch(), QString());
        EXPECT_EQ(second.mainWindow()->size(), QSize(620, 470));
        EXPECT_EQ(second.mainWindow()->framePosition(), QPoint(40, 30));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(second.mainWindow()));
        second.mainWindow()->showMaximized();
        // The state has to be reached before the block ends, or the run would be remembered as not
        // maximized.
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return second.mainWindow()->windowStates() == Qt::WindowMaximized; }));
    }
    {
        // Closed while maximized: maximized again, and its normal place is still the one it had.
        AppDelegate third(optionsIn(dir));
        ASSERT_EQ(third.launch(), QString());
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return third.mainWindow()->windowStates() == Qt::WindowMaximized; }));
        QSettings settings(third.windowSettingsFile(), QSettings::IniFormat);
        // The normal place and the maximized flag are kept apart: the file has the flag set but
        // still the 620 × 470 window at (40, 30), and not the size of the screen.
        EXPECT_EQ(WindowPlacement::read(settings), (WindowPlacement{{40, 30}, {620, 470}, true}));
    }
    {
        // The last remembered state is 620 × 470 and maximized, so 500 × 400 can only come from
        // the options.
        AppDelegate asked(optionsIn(dir, QSize(500, 400)));
        ASSERT_EQ(asked.launch(), QString());
        EXPECT_EQ(asked.mainWindow()->size(), QSize(500, 400));
    }
}

} // namespace
