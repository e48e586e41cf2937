#include "main/server_url.h"

#include <QHostAddress>

namespace halcyra {

bool isAcceptableServerUrl(const QUrl& url) {
    // A user name or password in a server's address would leak into messages: such an address is refused.
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return true;
    if (scheme != QLatin1String("http"))
        return false;
    const QString host = url.host().toLower();
    if (host == QLatin1String("localhost"))
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

} // namespace halcyra
