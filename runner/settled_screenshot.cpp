/*
 * Two one-shot timers race to take the picture: one restarts whenever loading ends and stops when
 * it begins, the other runs from construction as a cap. With loading over at 3 s the picture is
 * taken at 4 s; with endless loading, at 20 s.
 */
#include "runner/settled_screenshot.h"

#include "main/activity_tracker.h"

#include <QCoreApplication>
#include <QImage>
#include <QQuickWindow>

#include <cstdio>

namespace halcyra {

SettledScreenshot::SettledScreenshot(QQuickWindow* window, QString path, QObject* parent)
    : QObject(parent), window_(window), path_(std::move(path)) {
    quiet_.setSingleShot(true);
    quiet_.setTimerType(Qt::PreciseTimer);
    quiet_.setInterval(quietPeriodMs);
    deadline_.setSingleShot(true);
    connect(&quiet_, &QTimer::timeout, this, &SettledScreenshot::take);
    connect(&deadline_, &QTimer::timeout, this, &SettledScreenshot::take);

    ActivityTracker& activity = ActivityTracker::instance();
    connect(&activity, &ActivityTracker::busyChanged, this, [this](bool busy) {
        if (busy)
            quiet_.stop();
        else
            quiet_.start();
    });
    // The signal reports changes only, so a window that is already idle must start the timer here.
    if (!activity.busy())
        quiet_.start();
    deadline_.start(maxWaitMs);
}

void SettledScreenshot::take() {
    // Stops the other timer too, so the picture is taken once.
    quiet_.stop();
    deadline_.stop();
    const QImage image = window_ ? window_->grabWindow() : QImage();
    if (image.isNull() || !image.save(path_, "PNG")) {
        std::fprintf(stderr, "halcyra-news: cannot save the screenshot to %s\n", qPrintable(path_));
        QCoreApplication::exit(1);
        return;
    }
    QCoreApplication::exit(0);
}

} // namespace halcyra
