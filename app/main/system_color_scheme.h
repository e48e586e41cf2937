#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>

#include <functional>
#include <optional>

namespace halcyra {

// The desktop's light or dark preference, read from the freedesktop settings portal
// (org.freedesktop.appearance color-scheme) and followed while the program runs. Light when no
// portal answers or the desktop states no preference.
//
// Connecting to a bus waits for the bus daemon, and where no session bus is known the D-Bus library
// first tries to start one (a process forked from ours): the bus is opened on a worker, so that the
// UI thread never waits for it. The preference follows once the bus is open and the portal has
// answered. The session bus is opened once per process: Qt's accessibility bridge, which asks for it
// on the UI thread when the first screen is built, then finds it open.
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
    void follow(const QDBusConnection& bus);
    void read(const QString& method);
    void setValue(const QVariant& value);

    std::optional<QDBusConnection> bus_;
    bool dark_ = false;
    // A change signal that arrives before the first answer wins over it.
    bool changed_ = false;
};

} // namespace halcyra
