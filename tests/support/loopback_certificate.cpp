/*
 * Builds a self-signed P-256 certificate in memory and can add it to the authorities in Qt's
 * default TLS configuration. The constructor fills in the fields and signs last; trust() converts
 * the result to PEM for Qt and keeps the earlier configuration, which the destructor restores
 * before freeing the OpenSSL objects.
 */
#include "support/loopback_certificate.h"

#include <QSslCertificate>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <stdexcept>

namespace halcyra::testing {

namespace {

void require(bool ok, const char* step) {
    if (!ok)
        throw std::runtime_error(std::string("Cannot make the loopback certificate: ") + step);
}

void addExtension(X509* certificate, int nid, const char* value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    // Issuer and subject are the same certificate, as it signs itself.
    X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    require(extension && X509_add_ext(certificate, extension, -1), "extension");
    // X509_add_ext stores a copy, so this one is still ours to free.
    X509_EXTENSION_free(extension);
}

} // namespace

LoopbackCertificate::LoopbackCertificate() {
    key_ = EVP_EC_gen("P-256");
    require(key_, "key");
    certificate_ = X509_new();
    // Versions count from zero, so 2 means X.509 v3, which extensions require.
    require(certificate_ && X509_set_version(certificate_, 2), "certificate");
    require(ASN1_INTEGER_set(X509_get_serialNumber(certificate_), 1), "serial number");
    // Starting an hour in the past tolerates small clock differences; the end is 24 hours from
    // now.
    require(X509_gmtime_adj(X509_getm_notBefore(certificate_), -3600) &&
                X509_gmtime_adj(X509_getm_notAfter(certificate_), 24 * 3600),
            "validity");
    require(X509_set_pubkey(certificate_, key_), "public key");
    X509_NAME* name = X509_get_subject_name(certificate_);
    require(X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                       reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0),
            "name");
    require(X509_set_issuer_name(certificate_, name), "issuer");
    addExtension(certificate_, NID_subject_alt_name, "IP:127.0.0.1");
    addExtension(certificate_, NID_basic_constraints, "critical,CA:TRUE");
    // The signature covers all the fields above, so a later change would invalidate it.
    require(X509_sign(certificate_, key_, EVP_sha256()) > 0, "signature");
}

LoopbackCertificate::~LoopbackCertificate() {
    if (previous_)
        QSslConfiguration::setDefaultConfiguration(*previous_);
    X509_free(certificate_);
    EVP_PKEY_free(key_);
}

void LoopbackCertificate::trust() {
    BIO* pem = BIO_new(BIO_s_mem());
    require(pem && PEM_write_bio_X509(pem, certificate_), "PEM");
    char* data = nullptr;
    const long size = BIO_get_mem_data(pem, &data);
    // QByteArray copies the bytes, which belong to the BIO freed next.
    const QSslCertificate trusted(QByteArray(data, size), QSsl::Pem);
    BIO_free(pem);

    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    // Only the first call saves, since a second would save a configuration that already contains
    // this certificate.
    if (!previous_)
        previous_ = configuration;
    configuration.addCaCertificate(trusted);
    QSslConfiguration::setDefaultConfiguration(configuration);
}

} // namespace halcyra::testing
