#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>

namespace halcyra {

// The desktop's light or dark preference, read from the freedesktop settings portal
// (org.freedesktop.appearance color-scheme) and followed while the program runs. Light when no
// portal answers or the desktop states no preference.
class SystemColorScheme : public QObject {
    Q_OBJECT
  public:
    explicit SystemColorScheme(QDBusConnection bus = QDBusConnection::sessionBus(),
                               QObject* parent = nullptr);

    bool dark() const { return dark_; }

    // The portal's value of color-scheme: 1 prefers dark, 2 prefers light, 0 states no preference.
    static bool isDark(uint colorScheme) { return colorScheme == 1; }

  signals:
    void darkChanged(bool dark);

  private slots:
    void onSettingChanged(const QDBusMessage& message);

  private:
    void read(const QString& method);
    void setValue(const QVariant& value);

    QDBusConnection bus_;
    bool dark_ = false;
    // A change signal that arrives before the first answer wins over it.
    bool changed_ = false;
};

} // namespace halcyra
