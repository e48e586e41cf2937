#include "runner/platform_plugins.h"

#include <QVariant>

#include <sqlite3.h>

namespace halcyra {

PluginRegistrant platformPlugins() {
    PluginRegistrant registrant;
    const auto add = [&registrant](const QString& name, const QString& backend) {
        registrant.add(name, [name, backend] {
            auto service = std::make_unique<QObject>();
            service->setObjectName(name);
            service->setProperty("backend", backend);
            return service;
        });
    };
    // The embedded web view comes first on hosts that have one; no screen of App uses it, so this
    // host registers none.
    add(QStringLiteral("secure_storage"), QStringLiteral("QtKeychain"));
    add(QStringLiteral("sqlite"), QStringLiteral("SQLite %1").arg(QLatin1String(sqlite3_libversion())));
    add(QStringLiteral("url_launcher"), QStringLiteral("QDesktopServices"));
    return registrant;
}

} // namespace halcyra
