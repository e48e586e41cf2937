#pragma once

// A self-signed certificate for the loopback names, made when the object is built, for https test
// servers. While trust() is in force, Qt's TLS clients of this process accept it (it joins the default
// configuration's authorities); the object's destruction puts the configuration back.

#include "tools/demo_server/self_signed_certificate.h"

#include <QSslConfiguration>

#include <optional>

namespace halcyra::testing {

class LoopbackCertificate {
  public:
    LoopbackCertificate() = default;
    ~LoopbackCertificate();
    LoopbackCertificate(const LoopbackCertificate&) = delete;
    LoopbackCertificate& operator=(const LoopbackCertificate&) = delete;

    X509* certificate() const { return made_.certificate(); }
    EVP_PKEY* key() const { return made_.privateKey(); }

    void trust();

  private:
    demo::SelfSignedCertificate made_;
    std::optional<QSslConfiguration> previous_;
};

} // namespace halcyra::testing
