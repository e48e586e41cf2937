#pragma once

#include <QString>

namespace halcyra {

// Makes every TLS connection the process opens from now on trust the one certificate in the PEM file
// at `path`, in addition to the system's trusted roots. Meant for development and demonstrations: the
// demo server's self-signed certificate. Returns an empty text on success, else why the file was
// refused (it must hold exactly one certificate); nothing changes then.
QString trustCertificate(const QString& path);

} // namespace halcyra
