/*
 * Runs the real event loop around a window with two pending loads and checks that the screenshot
 * appears, and the loop ends with code 0, only once the last load has ended and the quiet period
 * has passed after it.
 */
#include "main/activity_tracker.h"
#include "runner/settled_screenshot.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using namespace halcyra;

TEST(SettledScreenshot, WaitsUntilNothingHasBeenLoadingForTheQuietPeriod) {
    QTemporaryDir dir;
    QQuickWindow window;
    window.resize(320, 240);
    window.show();

    ActivityTracker& activity = ActivityTracker::instance();
    activity.begin();
    activity.begin();
    const SettledScreenshot screenshot(&window, dir.filePath("settled.png"));

    // Two loads end one after the other; the quiet period counts from the last one.
    QElapsedTimer sinceIdle;
    QTimer::singleShot(300, [&] { activity.end(); });
    QTimer::singleShot(600, [&] {
        activity.end();
        sinceIdle.start();
    });
    QTimer guard;
    guard.callOnTimeout([] { QCoreApplication::exit(99); });
    // A loop that nothing else ends is left after 15 s with code 99, so the test fails instead of
    // hanging.
    guard.start(15000);

    EXPECT_EQ(QGuiApplication::exec(), 0);
    EXPECT_FALSE(activity.busy());
    ASSERT_TRUE(sinceIdle.isValid());
    EXPECT_GE(sinceIdle.elapsed(), SettledScreenshot::quietPeriodMs);
    EXPECT_EQ(QImage(dir.filePath("settled.png"), "PNG").size(), QSize(320, 240));
}
