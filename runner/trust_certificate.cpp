#include "runner/trust_certificate.h"

#include "main/app_limits.h"
#include "main/trusted_certificate.h"

#include <QFile>
#include <QSslCertificate>
#include <QtConcurrent/QtConcurrentRun>

#include <optional>

namespace halcyra {

namespace {

// The DER bytes of the one certificate block of a PEM file; none when it holds no such block, or
// more than one, or one that is not base64.
std::optional<QByteArray> onePemCertificate(const QByteArray& pem) {
    static const QByteArray begin = QByteArrayLiteral("-----BEGIN CERTIFICATE-----");
    static const QByteArray end = QByteArrayLiteral("-----END CERTIFICATE-----");
    const qsizetype first = pem.indexOf(begin);
    if (first < 0 || pem.indexOf(begin, first + begin.size()) >= 0)
        return std::nullopt;
    const qsizetype last = pem.indexOf(end, first + begin.size());
    if (last < 0)
        return std::nullopt;
    const QByteArray body =
        pem.mid(first + begin.size(), last - first - begin.size()).simplified().replace(' ', "");
    const auto decoded = QByteArray::fromBase64Encoding(body, QByteArray::AbortOnBase64DecodingErrors);
    // A certificate is a DER sequence.
    if (!decoded || decoded.decoded.isEmpty() || decoded.decoded.front() != '\x30')
        return std::nullopt;
    return decoded.decoded;
}

} // namespace

QString trustCertificate(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
    const QByteArray pem = file.read(limits::trustedCertificateFileBytes + 1);
    if (pem.size() > limits::trustedCertificateFileBytes)
        return QStringLiteral("%1 is larger than a certificate file (over %2 KiB)")
            .arg(path)
            .arg(limits::trustedCertificateFileBytes / 1024);
    const std::optional<QByteArray> der = onePemCertificate(pem);
    if (!der)
        return QStringLiteral("%1 does not hold exactly one PEM certificate").arg(path);
    // Read by the TLS library on a worker (see TrustedCertificate::set).
    TrustedCertificate::set(QtConcurrent::run([der = *der, path] {
        QSslCertificate certificate(der, QSsl::Der);
        if (certificate.isNull())
            qWarning(
                "--trust-cert: %s does not hold a certificate the TLS library can read; it is not trusted",
                qPrintable(path));
        return certificate;
    }));
    return {};
}

} // namespace halcyra
