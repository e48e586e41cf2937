#pragma once

// An HTTPS server on 127.0.0.1 that serves image files, for the components that draw only https
// images. Its certificate is made for the test run (openssl command line, valid for 127.0.0.1) and
// trusted by this process's default TLS configuration.

#include <QString>
#include <QTemporaryDir>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace httplib {
class SSLServer;
}

namespace halcyra::testing {

class HttpsImageServer {
  public:
    HttpsImageServer();
    ~HttpsImageServer();

    // Answers `path` with `body` (status 200, image/png); any other path gets 404.
    void serve(const std::string& path, std::string body);
    // "https://127.0.0.1:<port>" + path.
    QString url(const std::string& path) const;
    int requestCount(const std::string& path) const;

  private:
    QTemporaryDir dir_;
    std::unique_ptr<httplib::SSLServer> server_;
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::map<std::string, std::string> bodies_;
    std::map<std::string, int> counts_;
};

} // namespace halcyra::testing
