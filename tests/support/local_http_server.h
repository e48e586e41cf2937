#pragma once

#include "support/loopback_server.h"

// A real HTTP (or https) server on 127.0.0.1 for tests (cpp-httplib on its own thread). Each path answers
// with a fixed route: status, headers, body, an optional delay, or a chunked body streamed in pieces (which
// can be far larger than anything a client should read). It counts requests and keeps the headers of the last
// one per path. A request for a path without a route fails the running test.

#include <QString>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace httplib {
class Server;
}

namespace halcyra::testing {

struct HttpRoute {
    int status = 200;
    // Sent as given; no Content-Type is added when none is listed.
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    // Waits this long before answering (cut short when the server stops).
    std::chrono::milliseconds delay{0};

    // Streamed when > 0: a chunked body (no Content-Length) of this many bytes, `body` followed by spaces
    // (JSON or HTML that goes on and on), each chunk `chunkBytes` long and sent `chunkInterval` after the
    // previous one.
    std::uint64_t streamedBytes = 0;
    std::size_t chunkBytes = 64 * 1024;
    std::chrono::milliseconds chunkInterval{0};

    static HttpRoute html(std::string body, int status = 200) {
        return {status, {{"Content-Type", "text/html; charset=utf-8"}}, std::move(body)};
    }
};

class LocalHttpServer : public LoopbackServer {
  public:
    LocalHttpServer();
    // Speaks https with the certificate of `tls`, which must outlive the server.
    explicit LocalHttpServer(const LoopbackCertificate& tls);
    ~LocalHttpServer();

    void route(const std::string& path, HttpRoute route);

    // "http://127.0.0.1:<port>" + path.
    QString url(const std::string& path) const;

    int requestCount(const std::string& path) const;
    int totalRequests() const;
    // Headers of the last request for `path` (names as the client sent them).
    std::multimap<std::string, std::string> lastRequestHeaders(const std::string& path) const;
    // Bytes of streamed body the client accepted on `path` before it finished or hung up.
    std::uint64_t streamedBytesSent(const std::string& path) const;
    // The most requests being answered at the same time so far, on all paths (a request counts while its
    // route waits and answers, not while a streamed body's chunks follow).
    int mostRequestsAtOnce() const;

  private:
    struct Record {
        int count = 0;
        std::multimap<std::string, std::string> headers;
        std::uint64_t streamed = 0;
    };

    void serve();
    // Sleeps for `duration` unless the server stops first; false when it stopped.
    bool pause(std::chrono::milliseconds duration);

    std::map<std::string, HttpRoute> routes_;
    std::map<std::string, Record> records_;
    int answering_ = 0;
    int mostAnswering_ = 0;
};

} // namespace halcyra::testing
