/*
 * Reads the desktop's colour scheme on a worker thread and then follows its changes through a
 * D-Bus signal. The constructor starts open() on the worker; its result comes back through a
 * future watcher to follow(), which subscribes and applies the first value. First value and later
 * changes both end in setValue(), which alone writes dark_.
 */
#include "main/system_color_scheme.h"

#include <QDBusError>
#include <QDBusVariant>
#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>

namespace halcyra {

namespace {

const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString settingsInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString appearanceGroup = QStringLiteral("org.freedesktop.appearance");
const QString colorSchemeKey = QStringLiteral("color-scheme");
// Limits each blocking call. A call that times out does not fail with UnknownMethod, so open()
// does not go on to the second method.
constexpr int portalTimeoutMs = 3000;

// ReadOne answers the value in one variant; the older Read wraps it in a second one.
QVariant unwrap(QVariant value) {
    while (value.userType() == qMetaTypeId<QDBusVariant>())
        value = qvariant_cast<QDBusVariant>(value).variant();
    return value;
}

} // namespace

SystemColorScheme::SystemColorScheme(BusOpener openBus, QObject* parent) : QObject(parent) {
    // The watcher is a child: once this object is gone, a bus opened late reaches no one.
    auto* opening = new QFutureWatcher<Opened>(this);
    connect(opening, &QFutureWatcher<Opened>::finished, this, [this, opening] {
        opening->deleteLater();
        follow(opening->result());
    });
    // Set after the connection is made, so the finished signal cannot be missed. The worker gets
    // only the opener and runs a static function, so it never touches this object.
    opening->setFuture(QtConcurrent::run([openBus = std::move(openBus)] { return open(openBus); }));
}

SystemColorScheme::Opened SystemColorScheme::open(const BusOpener& openBus) {
    Opened opened{openBus(), {}};
    if (!opened.bus.isConnected())
        return opened;
    // Portals before version 2 only know Read.
    for (const QString& method : {QStringLiteral("ReadOne"), QStringLiteral("Read")}) {
        QDBusMessage call =
            QDBusMessage::createMethodCall(portalService, portalPath, settingsInterface, method);
        call << appearanceGroup << colorSchemeKey;
        const QDBusMessage reply = opened.bus.call(call, QDBus::Block, portalTimeoutMs);
        if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()) {
            opened.colorScheme = reply.arguments().constFirst();
            break;
        }
        // Only an unknown method is worth a second try under the older name; any other failure
        // leaves colorScheme invalid.
        if (reply.errorName() != QDBusError::errorString(QDBusError::UnknownMethod))
            break;
    }
    return opened;
}

void SystemColorScheme::follow(const Opened& opened) {
    if (!opened.bus.isConnected())
        return;
    // connect() is not const, so it is called on a copy, which refers to the same connection. The
    // subscription is made even when no value was read, so a later change still arrives.
    QDBusConnection(opened.bus)
        .connect(portalService, portalPath, settingsInterface, QStringLiteral("SettingChanged"), this,
                 SLOT(onSettingChanged(QDBusMessage)));
    if (opened.colorScheme.isValid())
        setValue(opened.colorScheme);
}

void SystemColorScheme::onSettingChanged(const QDBusMessage& message) {
    const QVariantList arguments = message.arguments();
    // The signal is sent for other settings too; its arguments are group, key and value.
    if (arguments.size() != 3 || arguments.at(0) != appearanceGroup || arguments.at(1) != colorSchemeKey)
        return;
    setValue(arguments.at(2));
}

void SystemColorScheme::setValue(const QVariant& value) {
    // A value that does not convert to a number becomes 0 and so counts as light. A change from 0
    // to 2 leaves dark_ false and emits nothing.
    const bool dark = isDark(unwrap(value).toUInt());
    if (dark == dark_)
        return;
    dark_ = dark;
    emit darkChanged(dark_);
}

} // namespace halcyra
