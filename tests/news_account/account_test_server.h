#pragma once

#include "tools/demo_server/self_signed_certificate.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <exception>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace halcyra::testing {

// Runs `task` to its end in a nested event loop and hands back its value or rethrows its failure.
template <typename T> T await(QCoro::Task<T> task) {
    std::optional<T> value;
    std::exception_ptr failure;
    QCoro::waitFor([&]() -> QCoro::Task<> {
        try {
            value.emplace(co_await task);
        } catch (...) {
            failure = std::current_exception();
        }
    }());
    if (failure)
        std::rethrow_exception(failure);
    return std::move(*value);
}

inline void await(QCoro::Task<> task) {
    std::exception_ptr failure;
    QCoro::waitFor([&]() -> QCoro::Task<> {
        try {
            co_await task;
        } catch (...) {
            failure = std::current_exception();
        }
    }());
    if (failure)
        std::rethrow_exception(failure);
}

// The failure `task` ends with, as E; fails the test when it succeeds or fails otherwise.
template <typename E, typename T> std::optional<E> failureOf(QCoro::Task<T> task) {
    try {
        await(std::move(task));
    } catch (const E& failure) {
        return failure;
    } catch (const std::exception& other) {
        ADD_FAILURE() << "unexpected failure: " << other.what();
        return std::nullopt;
    }
    ADD_FAILURE() << "the operation succeeded";
    return std::nullopt;
}

// An HTTP server on 127.0.0.1 in its own thread, plain or over TLS with a self-signed certificate of its
// own (which a client must be told to trust). Add routes to `http`, then start(). Every request is
// recorded (once handled, before its answer is sent); a request no route expected answers 500 and is
// listed in unexpected().
class AccountTestServer {
    // First, so that `http` below can refer to the server.
    std::unique_ptr<demo::SelfSignedCertificate> certificate_;
    std::unique_ptr<httplib::Server> server_;

  public:
    enum class Transport { http, https };

    struct Request {
        std::string method;
        std::string path;
        httplib::Headers headers;
        std::string body;

        std::optional<std::string> header(const std::string& name) const {
            const auto found = headers.find(name);
            return found == headers.end() ? std::nullopt : std::optional(found->second);
        }
    };

    struct Answer {
        int status = 200;
        std::string body;
        std::string contentType = "application/json";
    };

    httplib::Server& http;

    // The port is taken at once so that routes can be built knowing the address.
    explicit AccountTestServer(Transport transport = Transport::http)
        : certificate_(transport == Transport::https ? std::make_unique<demo::SelfSignedCertificate>()
                                                     : nullptr),
          server_(certificate_ ? std::make_unique<httplib::SSLServer>(certificate_->certificate(),
                                                                      certificate_->privateKey())
                               : std::make_unique<httplib::Server>()),
          http(*server_), port_(http.bind_to_any_port("127.0.0.1")) {}

    ~AccountTestServer() {
        release();
        if (thread_.joinable()) {
            http.stop();
            thread_.join();
        }
    }

    void start() {
        // Runs once the body has been read and before the answer is sent.
        http.set_post_routing_handler([this](const httplib::Request& request, httplib::Response&) {
            std::lock_guard lock(mutex_);
            requests_.push_back({request.method, request.path, request.headers, request.body});
        });
        const auto unexpected = [this](const httplib::Request& request, httplib::Response& response) {
            std::lock_guard lock(mutex_);
            unexpected_.push_back(request.method + " " + request.path);
            response.status = 500;
        };
        http.Get(".*", unexpected);
        http.Post(".*", unexpected);
        thread_ = std::thread([this] { http.listen_after_bind(); });
        while (!http.is_running())
            std::this_thread::yield();
    }

    int port() const { return port_; }

    // A route that answers with whatever setAnswer() last gave for its path.
    void serveCanned(const std::string& method, const std::string& path) {
        const auto handler = [this](const httplib::Request& request, httplib::Response& response) {
            std::lock_guard lock(mutex_);
            const Answer answer = canned_[request.path];
            response.status = answer.status;
            response.set_content(answer.body, answer.contentType);
        };
        if (method == "GET")
            http.Get(path, handler);
        else
            http.Post(path, handler);
    }
    void setAnswer(const std::string& path, Answer answer) {
        std::lock_guard lock(mutex_);
        canned_[path] = std::move(answer);
    }

    QString baseUrl() const {
        return QStringLiteral("%1://127.0.0.1:%2").arg(certificate_ ? "https" : "http").arg(port_);
    }
    // The certificate a client must trust; empty for a plain server.
    std::string certificatePath() const {
        return certificate_ ? certificate_->certificatePath().string() : "";
    }

    std::vector<Request> requests() const {
        std::lock_guard lock(mutex_);
        return requests_;
    }
    std::vector<Request> requestsTo(const std::string& path) const {
        std::vector<Request> matching;
        for (const Request& request : requests())
            if (request.path == path)
                matching.push_back(request);
        return matching;
    }
    std::vector<std::string> unexpected() const {
        std::lock_guard lock(mutex_);
        return unexpected_;
    }

    // For handlers that must stall: waits until the test ends or `limit` passes; true once released.
    bool waitForRelease(std::chrono::milliseconds limit = std::chrono::seconds(30)) {
        std::unique_lock lock(mutex_);
        return released_.wait_for(lock, limit, [this] { return isReleased_; });
    }
    void release() {
        {
            std::lock_guard lock(mutex_);
            isReleased_ = true;
        }
        released_.notify_all();
    }

  private:
    mutable std::mutex mutex_;
    std::condition_variable released_;
    bool isReleased_ = false;
    std::vector<Request> requests_;
    std::vector<std::string> unexpected_;
    std::map<std::string, Answer> canned_;
    int port_ = 0;
    std::thread thread_;
};

} // namespace halcyra::testing
