#include "support/loopback_certificate.h"

#include <QSslCertificate>

namespace halcyra::testing {

LoopbackCertificate::~LoopbackCertificate() {
    if (previous_)
        QSslConfiguration::setDefaultConfiguration(*previous_);
}

void LoopbackCertificate::trust() {
    const QSslCertificate trusted(QByteArray::fromStdString(made_.certificatePem()), QSsl::Pem);
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    if (!previous_)
        previous_ = configuration;
    configuration.addCaCertificate(trusted);
    QSslConfiguration::setDefaultConfiguration(configuration);
}

} // namespace halcyra::testing
