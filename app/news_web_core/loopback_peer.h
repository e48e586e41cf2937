#pragma once

// Who is at the other end of a loopback TCP connection. On Linux the kernel lists every TCP socket
// of the network namespace, with the user that owns it, in /proc/net/tcp; the connecting side of a
// connection accepted on 127.0.0.1 is the line whose local end is the peer's port and whose remote
// end is the listening port.

#include <QByteArray>
#include <QtGlobal>

#include <optional>

class QTcpSocket;

namespace halcyra {

struct LoopbackPeer {
    // The user id owning the socket 127.0.0.1:`peerPort` connected to 127.0.0.1:`serverPort`, read
    // from `table` in the format of /proc/net/tcp; none when no such line is there.
    static std::optional<uint> owner(const QByteArray& table, quint16 peerPort, quint16 serverPort);
    // Whether the peer of `connection` (accepted on 127.0.0.1) belongs to the user running this
    // program. False whenever that cannot be told.
    static bool isOwnUser(const QTcpSocket& connection);
};

} // namespace halcyra
