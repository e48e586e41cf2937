#include "runner/trust_certificate.h"

#include <QFile>
#include <QSslCertificate>
#include <QSslConfiguration>

namespace halcyra {

QString trustCertificate(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
    const QList<QSslCertificate> certificates = QSslCertificate::fromData(file.readAll(), QSsl::Pem);
    if (certificates.size() != 1 || certificates.front().isNull())
        return QStringLiteral("%1 does not hold exactly one PEM certificate").arg(path);

    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    // Adding a certificate ends Qt's loading of the system roots on demand, so they are listed here.
    QList<QSslCertificate> trusted = QSslConfiguration::systemCaCertificates();
    trusted.append(certificates.front());
    configuration.setCaCertificates(trusted);
    QSslConfiguration::setDefaultConfiguration(configuration);
    return {};
}

} // namespace halcyra
