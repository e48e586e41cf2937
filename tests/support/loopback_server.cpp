#include "support/loopback_server.h"

#include "support/loopback_certificate.h"

#include <httplib.h>

#include <stdexcept>

namespace halcyra::testing {

LoopbackServer::LoopbackServer() : server_(std::make_unique<httplib::Server>()) {}

LoopbackServer::LoopbackServer(const LoopbackCertificate& tls)
    : server_(std::make_unique<httplib::SSLServer>(tls.certificate(), tls.key())),
      scheme_(QStringLiteral("https")) {}

LoopbackServer::~LoopbackServer() {
    stop();
}

QString LoopbackServer::baseUrl() const {
    return QStringLiteral("%1://127.0.0.1:%2").arg(scheme_).arg(port_);
}

void LoopbackServer::start() {
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0)
        throw std::runtime_error("Cannot bind a loopback port for the test server");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // stop() only reaches a server whose accept loop runs: wait for it so that a quick test cannot stop
    // the server before it started and then wait for it forever.
    while (!server_->is_running())
        std::this_thread::yield();
}

void LoopbackServer::stop() {
    {
        std::lock_guard lock(mutex_);
        stopped_ = true;
    }
    stopping_.notify_all();
    if (thread_.joinable()) {
        server_->stop();
        thread_.join();
    }
}

} // namespace halcyra::testing
