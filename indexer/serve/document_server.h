#pragma once

// A small static file server for the published documents: plain http on 127.0.0.1 (the news client
// accepts http on the loopback), GET and HEAD only (other methods: 405).
//
// It answers with the regular files below the root: a path with a part that starts with "." (dot-files,
// "..") is never looked up, and a path that leads outside the root through a symbolic link is not
// served; symbolic links that stay inside the root (the publisher's `news` link) are followed. Anything
// else is 404. A .json file goes out as "application/json; charset=utf-8", any other as
// "application/octet-stream". Each answer has a strong ETag (a hash of the bytes) and an
// If-None-Match that names it gets 304. Cache-Control: a feed page named by a publication's cursor
// ("news/<pool>/feeds/<lang>/<category>-<cursor>.json") never changes, so it may be kept a year as
// immutable; every other document (first pages, indexes) is replaced by the next publication and is
// kept 60 seconds.

#include <QString>

#include <condition_variable>
#include <memory>
#include <mutex>

namespace httplib {
class Server;
}

namespace halcyra::indexer {

class DocumentServer {
  public:
    explicit DocumentServer(QString root);
    ~DocumentServer();
    DocumentServer(const DocumentServer&) = delete;
    DocumentServer& operator=(const DocumentServer&) = delete;

    // Binds 127.0.0.1:port (0: a free port). False when the port cannot be had.
    bool bind(int port = 0);
    // The bound port, 0 before bind().
    int port() const { return port_; }
    // Serves until stop(); returns at once when stop() came first or nothing is bound. Blocks.
    void listen();
    // Ends listen() (from any other thread) and waits until it has returned. Idempotent.
    void stop();

  private:
    QString root_;
    std::unique_ptr<httplib::Server> server_;
    int port_ = 0;
    std::mutex mutex_;
    std::condition_variable listenEnded_;
    bool stopping_ = false;
    bool listening_ = false;
};

} // namespace halcyra::indexer
