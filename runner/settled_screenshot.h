#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

class QQuickWindow;

namespace halcyra {

// Saves a PNG of a window once it has settled, then ends the program: exit code 0 when the file
// was written, 1 (with a message on stderr) when not. The window has settled when nothing has been
// loading (ActivityTracker) for `quietPeriod`, or at the latest after `maxWait`.
class SettledScreenshot : public QObject {
    Q_OBJECT
  public:
    static constexpr int quietPeriodMs = 1000;
    static constexpr int maxWaitMs = 20000;

    SettledScreenshot(QQuickWindow* window, QString path, QObject* parent = nullptr);

  private:
    void take();

    QPointer<QQuickWindow> window_;
    QString path_;
    QTimer quiet_;
    QTimer deadline_;
};

} // namespace halcyra
