#pragma once

#include <QString>

namespace halcyra {

// Where App's outside servers are. A base URL is empty when that server is not configured.
struct DeploymentSettings {
    QString newsServer;
    QString accountServer;

    // The defaults fixed when the program was built (empty unless the build set them).
    static DeploymentSettings builtIn();

    // Why `url` cannot serve as a base URL, or an empty text when it can: it must be empty, https,
    // or plain http to a loopback address.
    static QString checkServerUrl(const QString& url);
};

} // namespace halcyra
