/*
 * Stores a window's position, size and maximized flag in settings and fits a stored placement to
 * the screens at hand. The tracker follows the window's change signals, so its current() can give
 * the normal geometry even while the window is maximized. That value can be passed to write(), and
 * a later read() returns it for fittedTo() to adjust.
 */
#include "runner/window_placement.h"

#include <QDir>
#include <QGuiApplication>
#include <QSettings>
#include <QWindow>

#include <algorithm>

namespace halcyra {

namespace {

const QString positionKey = QStringLiteral("mainWindow/position");
const QString sizeKey = QStringLiteral("mainWindow/size");
const QString maximizedKey = QStringLiteral("mainWindow/maximized");

// The position that keeps `extent` long inside [start, start + length), moving it as little as possible.
int fitInto(int position, int extent, int start, int length) {
    // At 1800, 400 long, inside 0 to 1920, the result is 1520. The max keeps the upper bound from
    // falling below `start`, which std::clamp requires; something too long lands on `start`.
    return std::clamp(position, start, start + std::max(0, length - extent));
}

} // namespace

std::optional<WindowPlacement> WindowPlacement::read(QSettings& settings) {
    const QVariant position = settings.value(positionKey);
    const QVariant size = settings.value(sizeKey);
    // A missing key gives an invalid QVariant, which converts to neither type. A missing maximized
    // flag, in contrast, just reads as false.
    if (!position.canConvert<QPoint>() || !size.canConvert<QSize>())
        return std::nullopt;
    WindowPlacement placement{position.toPoint(), size.toSize(), settings.value(maximizedKey).toBool()};
    if (placement.size.isEmpty())
        return std::nullopt;
    return placement;
}

void WindowPlacement::write(QSettings& settings) const {
    settings.setValue(positionKey, position);
    settings.setValue(sizeKey, size);
    settings.setValue(maximizedKey, maximized);
}

WindowPlacement WindowPlacement::fittedTo(const QList<QRect>& screens) const {
    if (screens.isEmpty())
        return *this;
    const QRect frame(position, size);
    QRect screen = screens.first();
    bool overlaps = false;
    int largestOverlap = 0;
    for (const QRect& candidate : screens) {
        const QRect overlap = candidate.intersected(frame);
        const int area = overlap.isEmpty() ? 0 : overlap.width() * overlap.height();
        // The screen with the largest shared area wins, the earlier one on a tie. With two 1920
        // wide screens side by side, a 1000 wide window at x 1500 shares 420 columns with the
        // first and 580 with the second, so it moves to x 1920.
        if (area > largestOverlap) {
            largestOverlap = area;
            screen = candidate;
            overlaps = true;
        }
    }
    WindowPlacement fitted = *this;
    // The size is reduced first because the position's limits depend on it.
    fitted.size = size.boundedTo(screen.size());
    if (overlaps) {
        fitted.position = {fitInto(position.x(), fitted.size.width(), screen.x(), screen.width()),
                           fitInto(position.y(), fitted.size.height(), screen.y(), screen.height())};
    } else {
        fitted.position = screen.topLeft() + QPoint((screen.width() - fitted.size.width()) / 2,
                                                    (screen.height() - fitted.size.height()) / 2);
    }
    return fitted;
}

QString WindowPlacement::settingsFile(const QString& dataDirectory) {
    if (!dataDirectory.isEmpty())
        return QDir(dataDirectory).filePath(QStringLiteral("window.ini"));
    // These settings are built only to learn their file's path.
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QGuiApplication::organizationName(),
                     QGuiApplication::applicationName())
        .fileName();
}

WindowPlacementTracker::WindowPlacementTracker(QWindow& window, QObject* parent)
    : QObject(parent), window_(window), normalPosition_(window.framePosition()), normalSize_(window.size()) {
    const auto update = [this] {
        // Geometry reported in any other state is not the one to return to, so the last normal
        // values stay.
        if (window_.windowStates() != Qt::WindowNoState)
            return;
        normalPosition_ = window_.framePosition();
        normalSize_ = window_.size();
    };
    connect(&window, &QWindow::xChanged, this, update);
    connect(&window, &QWindow::yChanged, this, update);
    connect(&window, &QWindow::widthChanged, this, update);
    connect(&window, &QWindow::heightChanged, this, update);
    // A return to the normal state is recorded even if no coordinate changes after it.
    connect(&window, &QWindow::windowStateChanged, this, update);
}

WindowPlacement WindowPlacementTracker::current() const {
    if (window_.windowStates() == Qt::WindowNoState)
        return {window_.framePosition(), window_.size(), false};
    // A minimized or full-screen window also gets its normal geometry, with the flag set only if
    // it is maximized as well.
    return {normalPosition_, normalSize_, (window_.windowStates() & Qt::WindowMaximized) != 0};
}

} // namespace halcyra
