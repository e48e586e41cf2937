#pragma once

// The common life of the test servers: a cpp-httplib server on 127.0.0.1 with a free port, run on a
// thread of its own. A derived server installs its handlers on `server_`, then calls start(); its
// destructor calls stop() first, so that no handler runs while its members are destroyed. Handlers
// that wait do so on `stopping_` with `mutex_`, so that stop() cuts every wait short.

#include <QString>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace httplib {
class Server;
}

namespace halcyra::testing {

class LoopbackCertificate;

class LoopbackServer {
  public:
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int port() const { return port_; }
    // "http://127.0.0.1:<port>", or https for a server made with a certificate.
    QString baseUrl() const;

  protected:
    LoopbackServer();
    // An https server with the certificate of `tls`, which must outlive the server.
    explicit LoopbackServer(const LoopbackCertificate& tls);
    ~LoopbackServer();

    // Binds a free loopback port and serves until stop().
    void start();
    // Ends every wait of a handler, stops the server and waits for its thread. Idempotent.
    void stop();

    std::unique_ptr<httplib::Server> server_;
    mutable std::mutex mutex_;
    std::condition_variable stopping_;
    bool stopped_ = false;

  private:
    std::thread thread_;
    int port_ = 0;
    QString scheme_ = QStringLiteral("http");
};

} // namespace halcyra::testing
