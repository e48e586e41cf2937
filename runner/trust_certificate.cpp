#include "runner/trust_certificate.h"

#include "main/trusted_certificate.h"

#include <QFile>
#include <QSslCertificate>

namespace halcyra {

QString trustCertificate(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
    const QList<QSslCertificate> certificates = QSslCertificate::fromData(file.readAll(), QSsl::Pem);
    if (certificates.size() != 1 || certificates.front().isNull())
        return QStringLiteral("%1 does not hold exactly one PEM certificate").arg(path);
    TrustedCertificate::set(certificates.front());
    return {};
}

} // namespace halcyra
