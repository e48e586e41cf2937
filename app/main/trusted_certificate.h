#pragma once

#include <QFuture>
#include <QList>
#include <QSslCertificate>
#include <QSslError>

class QNetworkAccessManager;

namespace halcyra {

// One certificate the process accepts from servers besides the system's trusted roots: a development
// or demonstration server's self-signed certificate, given at start. A server is accepted when the
// certificate it presents is exactly that one and the only complaints about it are that nothing the
// system trusts vouches for it; every other check of the connection (host name, dates) still holds.
//
// The system's roots are left to the TLS library, which reads them when a connection needs them:
// listing them all at start, to add one more to the list, would take a sixth of a second.
namespace TrustedCertificate {

// Set once, before the first connection (a null certificate trusts nothing extra).
void set(const QSslCertificate& certificate);
// The same, with a certificate still being read on a worker: reading one starts the TLS library,
// which takes tens of milliseconds that the start of the program need not wait for. The first
// connection that asks waits for it.
void set(QFuture<QSslCertificate> certificate);
QSslCertificate get();

// Whether the complaints about a connection whose server presented `peer` are all ones the trusted
// certificate answers.
bool answers(const QSslCertificate& peer, const QList<QSslError>& errors);

// Every client applies this to its network manager when it makes it.
void applyTo(QNetworkAccessManager& network);

} // namespace TrustedCertificate

} // namespace halcyra
