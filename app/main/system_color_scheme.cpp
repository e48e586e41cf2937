#include "main/system_color_scheme.h"

#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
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
    auto* opening = new QFutureWatcher<QDBusConnection>(this);
    connect(opening, &QFutureWatcher<QDBusConnection>::finished, this, [this, opening] {
        opening->deleteLater();
        follow(opening->result());
    });
    opening->setFuture(QtConcurrent::run(std::move(openBus)));
}

void SystemColorScheme::follow(const QDBusConnection& bus) {
    if (!bus.isConnected())
        return;
    bus_ = bus;
    bus_->connect(portalService, portalPath, settingsInterface, QStringLiteral("SettingChanged"), this,
                  SLOT(onSettingChanged(QDBusMessage)));
    read(QStringLiteral("ReadOne"));
}

void SystemColorScheme::read(const QString& method) {
    QDBusMessage call = QDBusMessage::createMethodCall(portalService, portalPath, settingsInterface, method);
    call << appearanceGroup << colorSchemeKey;
    auto* watcher = new QDBusPendingCallWatcher(bus_->asyncCall(call, portalTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, method](QDBusPendingCallWatcher* finished) {
                finished->deleteLater();
                const QDBusPendingReply<QDBusVariant> reply = *finished;
                if (reply.isError()) {
                    // Portals before version 2 only know Read.
                    if (method == u"ReadOne" && reply.error().type() == QDBusError::UnknownMethod)
                        read(QStringLiteral("Read"));
                    return;
                }
                if (!changed_)
                    setValue(reply.argumentAt<0>().variant());
            });
}

void SystemColorScheme::onSettingChanged(const QDBusMessage& message) {
    const QVariantList arguments = message.arguments();
    if (arguments.size() != 3 || arguments.at(0) != appearanceGroup || arguments.at(1) != colorSchemeKey)
        return;
    changed_ = true;
    setValue(arguments.at(2));
}

void SystemColorScheme::setValue(const QVariant& value) {
    const bool dark = isDark(unwrap(value).toUInt());
    if (dark == dark_)
        return;
    dark_ = dark;
    emit darkChanged(dark_);
}

} // namespace halcyra
