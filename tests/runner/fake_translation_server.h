#pragma once

#include "support/loopback_server.h"

// A LibreTranslate-compatible server on 127.0.0.1 for tests: GET /languages answers the language
// list it was given, POST /translate answers through `translation`. Every answer can be held back
// by `delay`. A request for any other path is answered 404 and fails the test when the server is
// destroyed.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace httplib {
class Server;
}

namespace halcyra::testing {

class FakeTranslationServer : public LoopbackServer {
  public:
    struct Answer {
        int status = 200;
        QByteArray body;
    };
    struct Request {
        QString method;
        QString path;
        QByteArray body;
        QString contentType;
    };
    // Answers one POST /translate from its JSON body.
    using Translation = std::function<Answer(const QByteArray& body)>;

    explicit FakeTranslationServer(QByteArray languages);
    ~FakeTranslationServer();

    void setDelay(std::chrono::milliseconds delay);
    // Without one, {"translatedText": "<target>: <q>"} is answered.
    void setTranslation(Translation translation);

    QList<Request> requests() const;

    // A loopback URL on which nothing listens.
    static QString closedUrl();

  private:
    QByteArray languages_;

    std::chrono::milliseconds delay_{0};
    Translation translation_;
    QList<Request> requests_;
    QStringList unexpected_;
};

} // namespace halcyra::testing
