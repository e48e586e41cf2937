#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>

#include <functional>

namespace halcyra {

// The desktop's light or dark preference, read from the freedesktop settings portal
// (org.freedesktop.appearance color-scheme) and followed while the program runs. Light when no
// portal answers or the desktop states no preference.
//
// Connecting to a bus and asking the portal wait for other processes, and where no session bus is
// known the D-Bus library first tries to start one (a process forked from ours): both are done on a
// worker, so that the UI thread never waits for them. The answer reaches the UI thread as soon as it
// comes, as the answer to a call made there would. The session bus is opened once per process: Qt's
// accessibility bridge, which asks for it on the UI thread when the first screen is built, then
// finds it open.
class SystemColorScheme : public QObject {
    Q_OBJECT
  public:
    // Opens the bus to read from; called once, on a worker thread.
    using BusOpener = std::function<QDBusConnection()>;

    explicit SystemColorScheme(BusOpener openBus = &QDBusConnection::sessionBus, QObject* parent = nullptr);

    bool dark() const { return dark_; }

    // The portal's value of color-scheme: 1 prefers dark, 2 prefers light, 0 states no preference.
    static bool isDark(uint colorScheme) { return colorScheme == 1; }

  signals:
    void darkChanged(bool dark);

  private slots:
    void onSettingChanged(const QDBusMessage& message);

  private:
    // The bus and the portal's answer (invalid where none came).
    struct Opened {
        QDBusConnection bus{QString()};
        QVariant colorScheme;
    };
    // On a worker: opens the bus and reads the preference.
    static Opened open(const BusOpener& openBus);
    // On the UI thread: applies the answer and follows later changes.
    void follow(const Opened& opened);
    void setValue(const QVariant& value);

    bool dark_ = false;
};

} // namespace halcyra
