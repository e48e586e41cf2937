/*
 * Builds a P-256 key and a certificate signed with it, then writes the certificate as PEM to a
 * fresh folder that lasts as long as the object. The constructor works in a fixed order: key,
 * fields, extensions, signature, file. Failures go through check, which turns them into
 * exceptions, and the unique_ptr members then release what was made so far.
 */
#include "tools/demo_server/self_signed_certificate.h"

#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <system_error>

namespace halcyra::demo {

namespace {

constexpr long validFromSeconds = -60L * 60;         // an hour ago: clocks that lag a little agree
constexpr long validForSeconds = 30L * 24 * 60 * 60; // thirty days

void check(bool ok, const char* what) {
    if (!ok)
        throw std::runtime_error(std::string("Cannot make the demo certificate: ") + what);
}

void addExtension(X509* certificate, int nid, const char* value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    // The certificate is both issuer and subject here, since it signs itself. The "hash" value of
    // the subject key identifier is computed from the subject's public key, so the key must be set
    // before.
    X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    check(extension != nullptr, "extension");
    // X509_add_ext stores a copy, so the extension is freed here whether or not it was added; the
    // check waits until after that.
    const bool added = X509_add_ext(certificate, extension, -1) == 1;
    X509_EXTENSION_free(extension);
    check(added, "extension");
}

// A folder only this user can read, below the system's temporary folder.
std::filesystem::path makePrivateFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "halcyra-demo-tls-XXXXXX").string();
    // mkdtemp replaces the six X's in place, so `pattern` holds the real folder name afterwards.
    check(mkdtemp(pattern.data()) != nullptr, "private folder");
    return pattern; // mkdtemp creates it with mode 0700
}

} // namespace

void SelfSignedCertificate::FreeCertificate::operator()(X509* certificate) const {
    X509_free(certificate);
}

void SelfSignedCertificate::FreeKey::operator()(EVP_PKEY* key) const {
    EVP_PKEY_free(key);
}

SelfSignedCertificate::SelfSignedCertificate() {
    key_.reset(EVP_EC_gen("P-256"));
    check(key_ != nullptr, "key");
    certificate_.reset(X509_new());
    X509* certificate = certificate_.get();
    check(certificate != nullptr, "certificate");
    check(X509_set_version(certificate, 2) == 1, "version"); // X.509 v3

    std::unique_ptr<BIGNUM, decltype(&BN_free)> serial(BN_new(), BN_free);
    // 120 random bits take 15 bytes, within the 20 that X.509 allows for a serial number.
    check(serial && BN_rand(serial.get(), 120, BN_RAND_TOP_ANY, BN_RAND_BOTTOM_ANY) == 1, "serial number");
    check(BN_to_ASN1_INTEGER(serial.get(), X509_get_serialNumber(certificate)) != nullptr, "serial number");
    check(X509_gmtime_adj(X509_getm_notBefore(certificate), validFromSeconds) != nullptr, "validity");
    check(X509_gmtime_adj(X509_getm_notAfter(certificate), validForSeconds) != nullptr, "validity");
    check(X509_set_pubkey(certificate, key_.get()) == 1, "public key");

    X509_NAME* name = X509_get_subject_name(certificate);
    const auto addName = [name](const char* field, const char* value) {
        check(X509_NAME_add_entry_by_txt(name, field, MBSTRING_UTF8,
                                         reinterpret_cast<const unsigned char*>(value), -1, -1, 0) == 1,
              "name");
    };
    addName("O", "HALCYRA demo server");
    addName("CN", "127.0.0.1");
    check(X509_set_issuer_name(certificate, name) == 1, "issuer");

    // Without a key usage limit or CA mark: a self-signed server certificate that a client can trust
    // as its own anchor, and nothing more.
    addExtension(certificate, NID_subject_alt_name, "DNS:localhost,IP:127.0.0.1,IP:::1");
    addExtension(certificate, NID_ext_key_usage, "serverAuth");
    addExtension(certificate, NID_subject_key_identifier, "hash");
    // The signature covers all fields and extensions, so it comes after the last of them.
    check(X509_sign(certificate, key_.get(), EVP_sha256()) > 0, "signature");

    folder_ = makePrivateFolder();
    certificatePath_ = folder_ / "certificate.pem";
    std::ofstream file(certificatePath_, std::ios::binary);
    file << certificatePem();
    // Closing flushes the buffered bytes, so a write that fails only then is also seen by the test
    // below.
    file.close();
    if (!file) {
        // The destructor does not run for an object whose constructor throws, so the folder is
        // removed here first.
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
        check(false, "certificate file");
    }
}

SelfSignedCertificate::~SelfSignedCertificate() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

std::string SelfSignedCertificate::certificatePem() const {
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new(BIO_s_mem()), BIO_free);
    check(bio && PEM_write_bio_X509(bio.get(), certificate_.get()) == 1, "PEM");
    char* data = nullptr;
    // `data` points into the BIO's own memory, which goes away on return; the string takes a copy.
    const long size = BIO_get_mem_data(bio.get(), &data);
    return std::string(data, static_cast<std::size_t>(size));
}

} // namespace halcyra::demo
