#include "main/deployment_settings.h"

#include <QHostAddress>
#include <QUrl>

namespace halcyra {

DeploymentSettings DeploymentSettings::builtIn() {
    return {QStringLiteral(HALCYRA_DEFAULT_NEWS_SERVER), QStringLiteral(HALCYRA_DEFAULT_ACCOUNT_SERVER)};
}

QString DeploymentSettings::checkServerUrl(const QString& url) {
    if (url.isEmpty())
        return {};
    const QUrl parsed(url, QUrl::StrictMode);
    if (!parsed.isValid() || parsed.host().isEmpty())
        return QStringLiteral("\"%1\" is not a valid URL").arg(url);
    if (parsed.scheme() == QLatin1String("https"))
        return {};
    const bool loopback =
        parsed.host() == QLatin1String("localhost") || QHostAddress(parsed.host()).isLoopback();
    if (parsed.scheme() == QLatin1String("http") && loopback)
        return {};
    return QStringLiteral("\"%1\" must be an https URL (plain http only for loopback addresses)").arg(url);
}

} // namespace halcyra
