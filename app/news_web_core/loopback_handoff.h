#pragma once

// Hands the web browser an address that must not be seen on a command line, such as a single-use
// sign-in link: every local user can read the arguments of every process. The browser is given
// http://127.0.0.1:PORT/<random path> instead, and that path answers one request, from a
// connection of the user running this program, with a redirect to the address. Anyone else who
// reads the command line learns a path that refuses them and is spent once the browser has used it.

#include <QObject>
#include <QUrl>

#include <chrono>

class QTcpServer;
class QTcpSocket;

namespace halcyra {

class LoopbackHandoff : public QObject {
    Q_OBJECT

  public:
    // How long an unused handoff waits for the browser.
    static constexpr std::chrono::minutes defaultLifetime{2};
    // How long one connection may take to send its request.
    static constexpr std::chrono::seconds requestTime{10};
    // The most a request head may hold.
    static constexpr qsizetype requestHeadBytes = 8 * 1024;

    // Starts listening on 127.0.0.1 for `target`; the handoff deletes itself once it has been used,
    // when `lifetime` has passed, or with `parent`. Null when no loopback port can be had.
    static LoopbackHandoff* offer(const QUrl& target, QObject* parent,
                                  std::chrono::milliseconds lifetime = defaultLifetime);

    // The address to give the browser.
    QUrl address() const;

  private:
    LoopbackHandoff(const QUrl& target, QObject* parent);

    void accept();
    void readRequest(QTcpSocket* connection);
    void answer(QTcpSocket* connection, const QByteArray& response);

    QUrl target_;
    QString path_;
    QTcpServer* server_;
    bool used_ = false;
};

} // namespace halcyra
