#pragma once

#include <QList>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <optional>

class QSettings;
class QWindow;

namespace halcyra {

// Where the main window was, how big, and whether it was maximized: remembered between runs in the
// host's own settings (never in App's database), and put back fitted to the screens there are now.
struct WindowPlacement {
    QPoint position; // of the window's frame
    QSize size;      // of its content
    bool maximized = false;

    // What `settings` remembers, or none when it holds nothing usable.
    static std::optional<WindowPlacement> read(QSettings& settings);
    void write(QSettings& settings) const;

    // This placement moved and shrunk as little as possible so that the window lies on one of
    // `screens` (their available areas, the primary one first): a window that overlaps a screen
    // is kept within that screen; one that overlaps none (a screen that has gone) is centred on the
    // primary screen. Without screens it is returned unchanged.
    WindowPlacement fittedTo(const QList<QRect>& screens) const;

    // The settings file of the window: "window.ini" in `dataDirectory` when the program keeps its
    // data in a folder of its own (--data-dir), else the host's settings of the user.
    static QString settingsFile(const QString& dataDirectory);

    bool operator==(const WindowPlacement&) const = default;
};

// Keeps a window's last normal (neither maximized nor full-screen) position and size, so that a
// window closed while maximized is remembered with the size it returns to.
class WindowPlacementTracker : public QObject {
  public:
    explicit WindowPlacementTracker(QWindow& window, QObject* parent = nullptr);
    // The placement to remember now.
    WindowPlacement current() const;

  private:
    QWindow& window_;
    QPoint normalPosition_;
    QSize normalSize_;
};

} // namespace halcyra
