/*
 * Makes a throwaway certificate, adds it to the process's trusted ones and answers HTTPS requests
 * from a map of bodies on a background thread. The constructor returns once the server is
 * listening, and the mutex guards the bodies and counts shared by the test and the request
 * handlers.
 */
#include "https_image_server.h"

#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <gtest/gtest.h>
#include <httplib.h>

#include <stdexcept>

namespace halcyra::testing {

HttpsImageServer::HttpsImageServer() {
    const QString cert = dir_.filePath(QStringLiteral("cert.pem"));
    const QString key = dir_.filePath(QStringLiteral("key.pem"));
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                   QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                   QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                   QStringLiteral("-keyout"), key, QStringLiteral("-out"), cert, QStringLiteral("-days"),
                   QStringLiteral("1"), QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"),
                   QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1")});
    if (!openssl.waitForFinished(30000) || openssl.exitCode() != 0)
        throw std::runtime_error("openssl could not make a test certificate");

    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.addCaCertificates(QSslCertificate::fromPath(cert));
    QSslConfiguration::setDefaultConfiguration(tls);

    server_ =
        std::make_unique<httplib::SSLServer>(cert.toLocal8Bit().constData(), key.toLocal8Bit().constData());
    // Counts before looking the path up, so requests answered with 404 are counted too.
    server_->Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
        std::lock_guard lock(mutex_);
        ++counts_[request.path];
        const auto found = bodies_.find(request.path);
        if (found == bodies_.end()) {
            response.status = 404;
            return;
        }
        response.set_content(found->second, "image/png");
    });
    // Binding happens before the thread starts, so the port is known to url() as soon as the
    // constructor returns.
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0)
        throw std::runtime_error("Cannot bind a loopback port for the test server");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    while (!server_->is_running())
        std::this_thread::yield();
}

// Stopping makes listen_after_bind return; joining first would wait forever.
HttpsImageServer::~HttpsImageServer() {
    server_->stop();
    thread_.join();
}

void HttpsImageServer::serve(const std::string& path, std::string body) {
    std::lock_guard lock(mutex_);
    bodies_[path] = std::move(body);
}

// The path goes in last, so percent escapes in it, as in /a%20b, are not taken for markers by the
// arg call for the port.
QString HttpsImageServer::url(const std::string& path) const {
    return QStringLiteral("https://127.0.0.1:%1%2").arg(port_).arg(QString::fromStdString(path));
}

int HttpsImageServer::requestCount(const std::string& path) const {
    std::lock_guard lock(mutex_);
    const auto found = counts_.find(path);
    return found == counts_.end() ? 0 : found->second;
}

} // namespace halcyra::testing
