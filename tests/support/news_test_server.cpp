/*
 * Answers GET requests from a table of replies that tests fill through serve(), one handler
 * covering all paths. The handler logs the request, copies its reply and waits on stopping_ for
 * the delay, so stopping the server cuts a wait short. Handlers and test threads share the table,
 * log and counters under mutex_; the destructor reports the paths that had no reply.
 */
#include "support/news_test_server.h"

#include <gtest/gtest.h>
#include <httplib.h>

namespace halcyra::testing {

namespace {
// With a parameter the type is not one cpp-httplib compresses; its gzip of a 2 MiB document takes
// seconds, far beyond any time limit under test.
constexpr const char* jsonType = "application/json; charset=utf-8";
} // namespace

NewsTestServer::NewsTestServer() {
    server_->Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
        const QString path = QString::fromStdString(request.path);
        std::unique_lock lock(mutex_);
        // Logged before the lookup, so requestCount() also counts requests that end in the 404.
        requests_.append({path, QString::fromStdString(request.get_header_value("Accept"))});
        if (!replies_.contains(path)) {
            unexpected_.append(path);
            response.status = 404;
            return;
        }
        // A copy, because the waits below release the lock and serve() may replace the entry
        // meanwhile.
        const Reply reply = replies_.value(path);
        // True when the delay ran out, false when the server stopped first; the lock is free
        // during the wait, so other requests proceed.
        const auto waitOrStop = [&](std::chrono::milliseconds delay) {
            return !stopping_.wait_for(lock, delay, [this] { return stopped_; });
        };
        if (reply.delivery == Delivery::never) {
            stopping_.wait(lock, [this] { return stopped_; });
            response.status = 503;
            return;
        }
        if (reply.delivery == Delivery::whole && !waitOrStop(reply.delay)) {
            response.status = 503;
            return;
        }
        ++answered_;
        lock.unlock();
        response.status = reply.status;
        // Shared with the content provider, which runs after this handler has returned.
        const auto body = std::make_shared<std::string>(reply.body.toStdString());
        if (reply.delivery == Delivery::whole) {
            response.set_content(*body, jsonType);
            return;
        }
        // The known size is announced as Content-Length before the provider supplies any byte.
        response.set_content_provider(
            body->size(), jsonType, [this, body, reply](size_t offset, size_t, httplib::DataSink& sink) {
                if (reply.delivery == Delivery::truncated) {
                    sink.write(body->data(), body->size() / 2);
                    return false; // closes the connection with the body cut short
                }
                std::unique_lock wait(mutex_);
                if (stopping_.wait_for(wait, reply.delay, [this] { return stopped_; }))
                    return false;
                // Unlocked before writing, so a slow client does not block other handlers.
                wait.unlock();
                sink.write(body->data() + offset, body->size() - offset);
                return true;
            });
    });
    start();
}

NewsTestServer::~NewsTestServer() {
    // Comes first because unexpected_ is read without the lock and handlers use members destroyed
    // after this body.
    stop();
    if (!unexpected_.isEmpty())
        ADD_FAILURE() << "Unexpected requests: " << unexpected_.join(QStringLiteral(", ")).toStdString();
}

void NewsTestServer::serve(const QString& path, Reply reply) {
    std::lock_guard lock(mutex_);
    replies_.insert(path, std::move(reply));
}

QList<NewsTestServer::Request> NewsTestServer::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

int NewsTestServer::requestCount(const QString& path) const {
    std::lock_guard lock(mutex_);
    return int(
        std::count_if(requests_.begin(), requests_.end(), [&](const Request& r) { return r.path == path; }));
}

int NewsTestServer::answeredCount() const {
    std::lock_guard lock(mutex_);
    return answered_;
}

} // namespace halcyra::testing
