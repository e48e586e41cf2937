#include "news_web_core/loopback_peer.h"

#include <QFile>
#include <QHostAddress>
#include <QList>
#include <QTcpSocket>
#include <QtEndian>

#include <unistd.h>

namespace halcyra {

namespace {

// "0100007F:1F90": the address as the kernel prints it (the four bytes of the address read as one
// number in this machine's byte order) and the port, both in upper-case hexadecimal.
QByteArray loopbackEnd(quint16 port) {
    const quint32 raw = qToBigEndian(QHostAddress(QHostAddress::LocalHost).toIPv4Address());
    return QByteArray::number(raw, 16).rightJustified(8, '0').toUpper() + ':' +
           QByteArray::number(port, 16).rightJustified(4, '0').toUpper();
}

} // namespace

std::optional<uint> LoopbackPeer::owner(const QByteArray& table, quint16 peerPort, quint16 serverPort) {
    const QByteArray local = loopbackEnd(peerPort);
    const QByteArray remote = loopbackEnd(serverPort);
    // Columns: sl local_address rem_address st tx_queue:rx_queue tr:tm->when retrnsmt uid ...
    constexpr qsizetype uidColumn = 7;
    for (const QByteArray& line : table.split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() <= uidColumn || fields[1] != local || fields[2] != remote)
            continue;
        bool number = false;
        const uint uid = fields[uidColumn].toUInt(&number);
        if (number)
            return uid;
    }
    return std::nullopt;
}

bool LoopbackPeer::isOwnUser(const QTcpSocket& connection) {
    if (connection.peerAddress() != QHostAddress(QHostAddress::LocalHost))
        return false;
    QFile table(QStringLiteral("/proc/net/tcp"));
    if (!table.open(QIODevice::ReadOnly))
        return false;
    // The file reports a size of 0; it is read to its end.
    const std::optional<uint> uid = owner(table.readAll(), connection.peerPort(), connection.localPort());
    return uid && *uid == ::getuid();
}

} // namespace halcyra
