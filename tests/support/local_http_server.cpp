/*
 * Answers GET requests from a table of routes and records what was asked. Both constructors
 * install one catch-all handler before the server starts; the handler copies its route under the
 * mutex, then waits, answers or streams without holding it. Tests change routes and read the
 * records from their own thread under the same mutex. The destructor stops the server while the
 * maps still exist.
 */
#include "support/local_http_server.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <cctype>

namespace halcyra::testing {
namespace {

// The casts matter because std::tolower is undefined for negative values, which a plain char can
// hold.
bool equalsIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

} // namespace

LocalHttpServer::LocalHttpServer() {
    serve();
}

LocalHttpServer::LocalHttpServer(const LoopbackCertificate& tls) : LoopbackServer(tls) {
    serve();
}

void LocalHttpServer::serve() {
    server_->Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
        HttpRoute route;
        // Counts through its lifetime, so each early return below also lowers the number. Two
        // overlapping requests raise it from 0 to 2 and the peak stays 2 after both have ended.
        struct Answering {
            LocalHttpServer& server;
            explicit Answering(LocalHttpServer& s) : server(s) {
                std::lock_guard lock(server.mutex_);
                server.mostAnswering_ = std::max(server.mostAnswering_, ++server.answering_);
            }
            ~Answering() {
                std::lock_guard lock(server.mutex_);
                --server.answering_;
            }
        } answering(*this);
        {
            // The lock covers only the lookup and the copy: pause() takes the same mutex and would
            // deadlock if it were still held here. The request is counted before the route is
            // looked up, so unexpected paths appear in the counts too.
            std::lock_guard lock(mutex_);
            Record& record = records_[request.path];
            ++record.count;
            record.headers = {request.headers.begin(), request.headers.end()};
            const auto found = routes_.find(request.path);
            if (found == routes_.end()) {
                ADD_FAILURE() << "Unexpected request for " << request.path;
                response.status = 404;
                return;
            }
            route = found->second;
        }
        if (route.delay.count() > 0 && !pause(route.delay)) {
            response.status = 503;
            return;
        }
        response.status = route.status;
        for (const auto& [name, value] : route.headers)
            response.set_header(name, value);
        if (route.streamedBytes == 0) {
            response.body = route.body;
            return;
        }
        std::string contentType;
        for (const auto& [name, value] : route.headers)
            if (equalsIgnoringCase(name, "Content-Type"))
                contentType = value;
        const std::string path = request.path;
        // The library calls this again with the bytes sent so far until it is done. It runs after
        // the handler has returned, so the route and path are captured by value. With
        // streamedBytes 100 and chunkBytes 40 the chunks are 40, 40 and 20, and the call at offset
        // 100 ends the body.
        response.set_chunked_content_provider(contentType, [this, route, path](size_t offset,
                                                                               httplib::DataSink& sink) {
            if (offset >= route.streamedBytes) {
                sink.done();
                return true;
            }
            if (offset > 0 && route.chunkInterval.count() > 0 && !pause(route.chunkInterval))
                return false;
            // Starts as spaces and is overlaid with what is left of the body: "abcdef" in chunks
            // of 4 gives "abcd", then "ef" and two spaces.
            std::string chunk(
                static_cast<size_t>(std::min<std::uint64_t>(route.chunkBytes, route.streamedBytes - offset)),
                ' ');
            if (offset < route.body.size())
                route.body.copy(chunk.data(), chunk.size(), offset);
            if (!sink.write(chunk.data(), chunk.size()))
                return false;
            // Added only after a successful write, so a chunk refused by a client that hung up is
            // not counted.
            std::lock_guard lock(mutex_);
            records_[path].streamed += chunk.size();
            return true;
        });
    });
    start();
}

LocalHttpServer::~LocalHttpServer() {
    stop();
}

bool LocalHttpServer::pause(std::chrono::milliseconds duration) {
    std::unique_lock lock(mutex_);
    // The predicate is also tested before waiting, so a pause begun after the stop returns false
    // at once.
    return !stopping_.wait_for(lock, duration, [this] { return stopped_; });
}

void LocalHttpServer::route(const std::string& path, HttpRoute route) {
    std::lock_guard lock(mutex_);
    routes_[path] = std::move(route);
}

QString LocalHttpServer::url(const std::string& path) const {
    return baseUrl() + QString::fromStdString(path);
}

int LocalHttpServer::requestCount(const std::string& path) const {
    std::lock_guard lock(mutex_);
    const auto found = records_.find(path);
    // Looking up with find() keeps a query for an unrequested path from creating a record.
    return found == records_.end() ? 0 : found->second.count;
}

int LocalHttpServer::totalRequests() const {
    std::lock_guard lock(mutex_);
    int total = 0;
    for (const auto& [path, record] : records_)
        total += record.count;
    return total;
}

std::multimap<std::string, std::string> LocalHttpServer::lastRequestHeaders(const std::string& path) const {
    std::lock_guard lock(mutex_);
    const auto found = records_.find(path);
    return found == records_.end() ? std::multimap<std::string, std::string>{} : found->second.headers;
}

std::uint64_t LocalHttpServer::streamedBytesSent(const std::string& path) const {
    std::lock_guard lock(mutex_);
    const auto found = records_.find(path);
    return found == records_.end() ? 0 : found->second.streamed;
}

int LocalHttpServer::mostRequestsAtOnce() const {
    std::lock_guard lock(mutex_);
    return mostAnswering_;
}

} // namespace halcyra::testing
