#include "main/deployment_settings.h"
#include "main/server_url.h"

#include <QUrl>

namespace halcyra {

DeploymentSettings DeploymentSettings::builtIn() {
    return {QStringLiteral(HALCYRA_DEFAULT_NEWS_SERVER), QStringLiteral(HALCYRA_DEFAULT_ACCOUNT_SERVER)};
}

QString DeploymentSettings::checkServerUrl(const QString& url) {
    if (url.isEmpty())
        return {};
    const QUrl parsed(url, QUrl::StrictMode);
    // A user name or password in the address is never repeated: it would end up in messages and logs.
    if (!QUrl(url, QUrl::TolerantMode).userInfo().isEmpty() || url.contains(u'@'))
        return QStringLiteral("a server address must not hold a user name or password");
    if (!parsed.isValid() || parsed.host().isEmpty())
        return QStringLiteral("\"%1\" is not a valid URL").arg(url);
    if (isAcceptableServerUrl(parsed))
        return {};
    return QStringLiteral("\"%1\" must be an https URL (plain http only for loopback addresses)").arg(url);
}

} // namespace halcyra
