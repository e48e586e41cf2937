/*
 * Serves a single redirect from a short-lived HTTP listener on the loopback interface. A handoff
 * is created listening, gives out its address with the random path, and reads each connection
 * until the request head is complete or too long, then answers it and closes it. The first
 * matching request from the same user marks the handoff as used and closes the listener; other
 * requests get an error and leave it open for the right one.
 */
#include "news_web_core/loopback_handoff.h"

#include "news_web_core/loopback_peer.h"

#include <QHostAddress>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <array>

namespace halcyra {

namespace {

QString randomPath() {
    // Eight 32-bit words are 32 bytes, or 256 random bits; unpadded Base64url writes them as 43
    // characters that need no escaping in a URL path.
    std::array<quint32, 8> words{};
    QRandomGenerator::system()->fillRange(words.data(), words.size());
    const QByteArray bytes(reinterpret_cast<const char*>(words.data()), sizeof(words));
    return u'/' + QString::fromLatin1(bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

QByteArray response(const QByteArray& status, const QByteArray& extraHeaders = {}) {
    return "HTTP/1.1 " + status + "\r\n" + extraHeaders +
           "Cache-Control: no-store\r\nReferrer-Policy: no-referrer\r\nContent-Length: 0\r\n"
           "Connection: close\r\n\r\n";
}

} // namespace

LoopbackHandoff::LoopbackHandoff(const QUrl& target, QObject* parent)
    : QObject(parent), target_(target), path_(randomPath()), server_(new QTcpServer(this)) {
    connect(server_, &QTcpServer::newConnection, this, &LoopbackHandoff::accept);
}

LoopbackHandoff* LoopbackHandoff::offer(const QUrl& target, QObject* parent,
                                        std::chrono::milliseconds lifetime) {
    auto* handoff = new LoopbackHandoff(target, parent);
    // No port is given, so the system picks a free one, which address() reads back from the
    // server.
    if (!handoff->server_->listen(QHostAddress::LocalHost)) {
        delete handoff;
        return nullptr;
    }
    // The handoff is the timer's context, so nothing happens if it was destroyed earlier.
    QTimer::singleShot(lifetime, handoff, &QObject::deleteLater);
    return handoff;
}

QUrl LoopbackHandoff::address() const {
    QUrl address;
    address.setScheme(QStringLiteral("http"));
    address.setHost(QStringLiteral("127.0.0.1"));
    address.setPort(server_->serverPort());
    address.setPath(path_);
    return address;
}

void LoopbackHandoff::accept() {
    // One signal may stand for several waiting connections, so the queue is drained.
    while (QTcpSocket* connection = server_->nextPendingConnection()) {
        connect(connection, &QTcpSocket::readyRead, this, [this, connection] { readRequest(connection); });
        connect(connection, &QTcpSocket::disconnected, connection, &QObject::deleteLater);
        // Aborting an open connection emits disconnected, which in turn frees the socket.
        QTimer::singleShot(requestTime, connection, &QTcpSocket::abort);
    }
}

void LoopbackHandoff::readRequest(QTcpSocket* connection) {
    // Peeking leaves the bytes in place, so a head that arrives in pieces is searched from its
    // start each time. The extra byte tells a full head from one that is too long: without a blank
    // line, 8192 bytes wait for more and 8193 get the 431.
    const QByteArray head = connection->peek(requestHeadBytes + 1);
    const qsizetype end = head.indexOf("\r\n\r\n");
    if (end < 0) {
        if (head.size() > requestHeadBytes)
            answer(connection, response("431 Request Header Fields Too Large"));
        return;
    }
    connection->read(end + 4);
    // "GET /path HTTP/1.1"
    const QList<QByteArray> requestLine = head.left(head.indexOf("\r\n")).split(' ');
    const bool asked = requestLine.size() == 3 && requestLine[0] == "GET" &&
                       requestLine[1] == path_.toLatin1() && requestLine[2].startsWith("HTTP/1.");
    // The socket table is consulted last, only for an unused handoff and the right path.
    if (!asked || used_ || !LoopbackPeer::isOwnUser(*connection)) {
        answer(connection, response("404 Not Found"));
        return;
    }
    // Closing the listener does not end connections already accepted; this flag refuses their
    // later requests.
    used_ = true;
    server_->close();
    answer(connection, response("303 See Other", "Location: " + target_.toEncoded() + "\r\n"));
    // Gone once the answer has left, or at the latest when the connection's own time is up.
    connect(connection, &QObject::destroyed, this, &QObject::deleteLater);
}

void LoopbackHandoff::answer(QTcpSocket* connection, const QByteArray& bytes) {
    // Later bytes must not trigger a second answer. disconnectFromHost closes only after the
    // written bytes have been sent.
    disconnect(connection, &QTcpSocket::readyRead, this, nullptr);
    connection->write(bytes);
    connection->disconnectFromHost();
}

} // namespace halcyra
