#include "embedding/local_only_network.h"

#include <QNetworkAccessManager>
#include <QNetworkRequest>

namespace halcyra {

namespace {

class LocalOnlyNetwork : public QNetworkAccessManager {
  public:
    using QNetworkAccessManager::QNetworkAccessManager;

  protected:
    QNetworkReply* createRequest(Operation operation, const QNetworkRequest& request,
                                 QIODevice* body) override {
        const QString scheme = request.url().scheme();
        if (scheme == QLatin1String("qrc") || scheme == QLatin1String("file") || scheme == QLatin1String("data"))
            return QNetworkAccessManager::createRequest(operation, request, body);
        // An address of a scheme no one serves: the reply fails at once (protocol unknown) and the
        // address asked for is never contacted.
        QNetworkRequest refused(request);
        refused.setUrl(QUrl(QStringLiteral("refused:")));
        return QNetworkAccessManager::createRequest(operation, refused, body);
    }
};

} // namespace

QNetworkAccessManager* LocalOnlyNetworkFactory::create(QObject* parent) {
    return new LocalOnlyNetwork(parent);
}

} // namespace halcyra
