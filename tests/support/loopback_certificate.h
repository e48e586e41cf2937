#pragma once

// A self-signed certificate for 127.0.0.1, made when the object is built, for https test servers.
// While trust() is in force, Qt's TLS clients of this process accept it (it joins the default
// configuration's authorities); the object's destruction puts the configuration back.

#include <QSslConfiguration>

#include <optional>

struct evp_pkey_st;
struct x509_st;

namespace halcyra::testing {

class LoopbackCertificate {
  public:
    LoopbackCertificate();
    ~LoopbackCertificate();
    LoopbackCertificate(const LoopbackCertificate&) = delete;
    LoopbackCertificate& operator=(const LoopbackCertificate&) = delete;

    x509_st* certificate() const { return certificate_; }
    evp_pkey_st* key() const { return key_; }

    void trust();

  private:
    evp_pkey_st* key_ = nullptr;
    x509_st* certificate_ = nullptr;
    std::optional<QSslConfiguration> previous_;
};

} // namespace halcyra::testing
