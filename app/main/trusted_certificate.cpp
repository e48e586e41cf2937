/*
 * Holds one extra certificate for the process and lets network managers accept a server that
 * presents it. set() stores a future, get() waits for its result, and the handler installed by
 * applyTo() asks answers() whether the TLS errors of a reply may be ignored.
 */
#include "main/trusted_certificate.h"

#include <QMutex>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslConfiguration>

#include <algorithm>
#include <optional>

namespace halcyra::TrustedCertificate {

namespace {

// Guards `trusted`, which any thread may set or read.
QMutex mutex;
// Empty until set: a certificate object made when the library loads would start the TLS library then.
std::optional<QFuture<QSslCertificate>> trusted;

// What the TLS library says of a certificate that no trusted root vouches for.
bool isUnvouched(QSslError::SslError error) {
    switch (error) {
    case QSslError::SelfSignedCertificate:
    case QSslError::SelfSignedCertificateInChain:
    case QSslError::UnableToGetLocalIssuerCertificate:
    case QSslError::UnableToVerifyFirstCertificate:
    case QSslError::CertificateUntrusted:
        return true;
    default:
        return false;
    }
}

} // namespace

void set(const QSslCertificate& certificate) {
    set(QtFuture::makeReadyFuture(certificate));
}

void set(QFuture<QSslCertificate> certificate) {
    const QMutexLocker lock(&mutex);
    trusted = std::move(certificate);
}

QSslCertificate get() {
    std::optional<QFuture<QSslCertificate>> certificate;
    {
        // Only the copy of the future is made under the lock. The wait in result() comes after it,
        // so a slow read of the certificate does not hold up set() or other callers.
        const QMutexLocker lock(&mutex);
        certificate = trusted;
    }
    return certificate ? certificate->result() : QSslCertificate();
}

bool answers(const QSslCertificate& peer, const QList<QSslError>& errors) {
    const QSslCertificate certificate = get();
    if (certificate.isNull() || peer != certificate || errors.isEmpty())
        return false;
    // One error of another kind, or about another certificate, refuses the whole list:
    // SelfSignedCertificate together with HostNameMismatch gives false.
    return std::all_of(errors.begin(), errors.end(), [&certificate](const QSslError& error) {
        return isUnvouched(error.error()) && error.certificate() == certificate;
    });
}

void applyTo(QNetworkAccessManager& network) {
    // Without the call to ignoreSslErrors() Qt ends the reply with a handshake failure.
    QObject::connect(&network, &QNetworkAccessManager::sslErrors, &network,
                     [](QNetworkReply* reply, const QList<QSslError>& errors) {
                         if (answers(reply->sslConfiguration().peerCertificate(), errors))
                             reply->ignoreSslErrors(errors);
                     });
}

} // namespace halcyra::TrustedCertificate
