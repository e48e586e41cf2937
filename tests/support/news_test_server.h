#pragma once

#include "support/loopback_server.h"

// A news data server on 127.0.0.1 for tests. It answers GET requests for the paths it was given,
// each the way the test asks: at once, late, with a status, with a body that arrives late or is cut
// short, or not at all. A request for any other path is answered 404 and fails the test when the
// server is destroyed.

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace httplib {
class Server;
}

namespace halcyra::testing {

class NewsTestServer : public LoopbackServer {
  public:
    enum class Delivery {
        whole,     // status and body after `delay`
        lateBody,  // status and headers at once, the body after `delay`
        truncated, // a Content-Length of the whole body, half of it, then the connection closes
        never,     // no answer at all while the server runs
    };

    struct Reply {
        QByteArray body{};
        int status = 200;
        std::chrono::milliseconds delay{0};
        Delivery delivery = Delivery::whole;
    };

    struct Request {
        QString path;
        QString accept; // the Accept header
    };

    NewsTestServer();
    ~NewsTestServer();

    // http://127.0.0.1:<port>

    // Answers every later request for `path` (for example "/news/global/feeds/all/top.json").
    void serve(const QString& path, Reply reply);

    QList<Request> requests() const;
    int requestCount(const QString& path) const;
    // How many answers the handlers have finished producing (late ones included).
    int answeredCount() const;

  private:
    QHash<QString, Reply> replies_;
    QList<Request> requests_;
    QStringList unexpected_;
    int answered_ = 0;
};

} // namespace halcyra::testing
