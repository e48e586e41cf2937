/*
 * Answers the HTTP requests of a test from one handler that serves every GET and POST path. It
 * records the request, waits out the delay, then picks the answer by method and path. Requests
 * arrive on the server's side while the test uses the setters and requests(), so all of them take
 * mutex_.
 */
#include "fake_translation_server.h"

#include <QTcpServer>
#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

namespace halcyra::testing {

FakeTranslationServer::FakeTranslationServer(QByteArray languages) : languages_(std::move(languages)) {
    const auto handle = [this](const httplib::Request& request, httplib::Response& response) {
        std::unique_lock lock(mutex_);
        requests_.append({QString::fromStdString(request.method), QString::fromStdString(request.path),
                          QByteArray::fromStdString(request.body),
                          QString::fromStdString(request.get_header_value("Content-Type"))});
        // Waiting releases the lock, so the test can still read requests or change settings during
        // a delay. True means that the server is stopping: the held request ends with 503 at once
        // instead of delaying the shutdown.
        if (stopping_.wait_for(lock, delay_, [this] { return stopped_; })) {
            response.status = 503;
            return;
        }
        Answer answer{404, {}};
        if (request.method == "GET" && request.path == "/languages") {
            answer = {200, languages_};
        } else if (request.method == "POST" && request.path == "/translate") {
            const QByteArray body = QByteArray::fromStdString(request.body);
            // Runs with mutex_ held, so the function must not call requests() or a setter of this
            // server.
            if (translation_) {
                answer = translation_(body);
            } else {
                const nlohmann::json in = nlohmann::json::parse(request.body, nullptr, false);
                const nlohmann::json out = {{"translatedText", in.value("target", std::string()) + ": " +
                                                                   in.value("q", std::string())}};
                answer = {200, QByteArray::fromStdString(out.dump())};
            }
        } else {
            unexpected_.append(QStringLiteral("%1 %2").arg(QString::fromStdString(request.method),
                                                           QString::fromStdString(request.path)));
        }
        response.status = answer.status;
        response.set_content(answer.body.toStdString(), "application/json");
    };
    server_->Get(".*", handle);
    server_->Post(".*", handle);
    // Started last, once both routes are in place.
    start();
}

FakeTranslationServer::~FakeTranslationServer() {
    // Must come first: the handler uses this object's members, and unexpected_ is read below
    // without the lock.
    stop();
    if (!unexpected_.isEmpty())
        ADD_FAILURE() << "Unexpected requests: " << unexpected_.join(QStringLiteral(", ")).toStdString();
}

void FakeTranslationServer::setDelay(std::chrono::milliseconds delay) {
    std::lock_guard lock(mutex_);
    delay_ = delay;
}

void FakeTranslationServer::setTranslation(Translation translation) {
    std::lock_guard lock(mutex_);
    translation_ = std::move(translation);
}

QList<FakeTranslationServer::Request> FakeTranslationServer::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

QString FakeTranslationServer::closedUrl() {
    // A port that was free a moment ago; nothing listens on it once the listener is gone.
    QTcpServer probe;
    // Without a port number, the system picks a free one.
    probe.listen(QHostAddress::LocalHost);
    const quint16 port = probe.serverPort();
    probe.close();
    return QStringLiteral("http://127.0.0.1:%1").arg(port);
}

} // namespace halcyra::testing
