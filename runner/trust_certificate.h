#pragma once

#include <QString>

namespace halcyra {

// Makes every client of the program accept servers that present the one certificate in the PEM file
// at `path` (TrustedCertificate), in addition to the system's trusted roots. Meant for development and
// demonstrations: the demo server's self-signed certificate. Returns an empty text on success, else
// why the file was refused (it must hold exactly one PEM certificate block); nothing changes then.
// The block is read by the TLS library on a worker, after this returns: one it cannot read is
// reported as a warning and trusts nothing.
QString trustCertificate(const QString& path);

} // namespace halcyra
