#pragma once

// A key pair and a self-signed certificate for the loopback names ("localhost", 127.0.0.1 and ::1),
// made with OpenSSL when the object is created and valid for 30 days from an hour ago. The key stays
// in memory; the certificate is also written as PEM into a private temporary folder (mode 0700),
// which the destructor removes. A client trusts the server by adding exactly that file to its TLS
// configuration (the program's --trust-cert).

#include <filesystem>
#include <memory>
#include <string>

typedef struct x509_st X509;
typedef struct evp_pkey_st EVP_PKEY;

namespace halcyra::demo {

class SelfSignedCertificate {
  public:
    // Throws std::runtime_error when OpenSSL or the file system fails.
    SelfSignedCertificate();
    ~SelfSignedCertificate();
    SelfSignedCertificate(const SelfSignedCertificate&) = delete;
    SelfSignedCertificate& operator=(const SelfSignedCertificate&) = delete;

    // The certificate file ("<private folder>/certificate.pem").
    const std::filesystem::path& certificatePath() const { return certificatePath_; }
    std::string certificatePem() const;

    // Owned by this object; an SSL context that uses them takes its own reference.
    X509* certificate() const { return certificate_.get(); }
    EVP_PKEY* privateKey() const { return key_.get(); }

  private:
    struct FreeCertificate {
        void operator()(X509* certificate) const;
    };
    struct FreeKey {
        void operator()(EVP_PKEY* key) const;
    };

    std::unique_ptr<EVP_PKEY, FreeKey> key_;
    std::unique_ptr<X509, FreeCertificate> certificate_;
    std::filesystem::path folder_;
    std::filesystem::path certificatePath_;
};

} // namespace halcyra::demo
