#pragma once

#include <QQmlNetworkAccessManagerFactory>

namespace halcyra {

// The QML engine's own network access: the program's resources only (qrc:, file:, data:). Whatever
// else QML would fetch by itself (an Image, a Loader or an XMLHttpRequest pointed at an http or https
// address, say by markup inside a headline) is refused without a connection being made. Pictures
// reach the screens only through the image cache's provider, which keeps its own limits.
class LocalOnlyNetworkFactory : public QQmlNetworkAccessManagerFactory {
  public:
    QNetworkAccessManager* create(QObject* parent) override;
};

} // namespace halcyra
