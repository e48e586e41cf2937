/*
 * Decides whether this process owns a data folder or hands over to the one that does. A lock file
 * in the folder settles ownership, and a local socket named after the folder carries the request
 * to raise the window. The owner listens only once it holds the lock; a later start that finds the
 * lock taken becomes the client. Both ends derive the socket name from the same canonical path, so
 * they meet without sharing anything else.
 */
#include "runner/single_instance.h"

#include "main/private_folder.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLoggingCategory>
#include <QStandardPaths>
#include <QThread>

namespace halcyra {

namespace {

Q_LOGGING_CATEGORY(lcInstance, "halcyra.runner.instance", QtWarningMsg)

const QByteArray raiseRequest = QByteArrayLiteral("raise\n");
// Both messages end in a newline, so canReadLine() tells either end when a message is complete.
const QByteArray raiseAnswer = QByteArrayLiteral("raised\n");
constexpr const char* lockFileName = "halcyra_news.lock";
constexpr std::chrono::milliseconds connectRetry{100};

} // namespace

SingleInstance::SingleInstance(QString dataDirectory, QObject* parent)
    : QObject(parent), dataDirectory_(std::move(dataDirectory)) {}

SingleInstance::~SingleInstance() = default;

// The path is hashed because socket paths are limited to about a hundred bytes on Unix, while a
// folder path may be longer. Half of the 64 hex digits are kept.
QString SingleInstance::serverName(const QString& canonicalDataDirectory) {
    const QByteArray hash =
        QCryptographicHash::hash(canonicalDataDirectory.toUtf8(), QCryptographicHash::Sha256)
            .toHex()
            .left(32);
    return QDir(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation))
        .filePath(QStringLiteral("halcyra-news-") + QString::fromLatin1(hash));
}

SingleInstance::Claim SingleInstance::claim() {
    if (const QString refused = preparePrivateFolder(dataDirectory_); !refused.isEmpty()) {
        error_ = refused;
        return Claim::failed;
    }
    // Resolved after the folder is prepared, since a missing folder has an empty canonical path.
    // Symbolic links to one folder lead to the same lock and socket.
    const QString canonical = QFileInfo(dataDirectory_).canonicalFilePath();
    serverName_ = serverName(canonical);
    lock_ = std::make_unique<QLockFile>(QDir(canonical).filePath(QString::fromLatin1(lockFileName)));
    // Held for the whole run: never stale by age, only when the process that wrote it is gone.
    lock_->setStaleLockTime(0);
    if (lock_->tryLock(0))
        return listen() ? Claim::owned : Claim::failed;
    // LockFailedError means another process holds the lock; other errors, such as missing write
    // permission, leave nobody to ask.
    if (lock_->error() != QLockFile::LockFailedError) {
        error_ = QStringLiteral("Cannot lock the data folder %1").arg(dataDirectory_);
        return Claim::failed;
    }
    if (askToRaise())
        return Claim::handedOver;
    error_ = QStringLiteral("Another halcyra-news runs on the data folder %1 and did not answer")
                 .arg(dataDirectory_);
    return Claim::failed;
}

bool SingleInstance::listen() {
    server_ = std::make_unique<QLocalServer>();
    // Limits the socket to the same user, and must be set before listen() to take effect.
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    // A socket left by a run that ended without closing it; the lock says no process owns it now.
    QLocalServer::removeServer(serverName_);
    if (!server_->listen(serverName_)) {
        error_ = QStringLiteral("Cannot listen for later starts on the data folder %1: %2")
                     .arg(dataDirectory_, server_->errorString());
        return false;
    }
    connect(server_.get(), &QLocalServer::newConnection, this, &SingleInstance::answer);
    qCDebug(lcInstance) << "Listening for later starts at" << serverName_;
    return true;
}

void SingleInstance::answer() {
    // One signal may stand for several waiting connections, so the queue is drained.
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            // A request may arrive in pieces. Up to six bytes without a newline wait for more; a
            // seventh ends the connection.
            if (!socket->canReadLine()) {
                // A request is one short line; anything longer is not one of ours.
                if (socket->bytesAvailable() > raiseRequest.size())
                    socket->abort();
                return;
            }
            if (socket->readLine(raiseRequest.size() + 1) != raiseRequest) {
                socket->abort();
                return;
            }
            qCDebug(lcInstance) << "A later start asked to raise the window";
            emit raiseRequested();
            socket->write(raiseAnswer);
            // Closes only after the pending answer has been written.
            socket->disconnectFromServer();
        });
    }
}

// The running program may still be on its way to listening: a few tries until the time limit.
bool SingleInstance::askToRaise() {
    // One time limit covers connecting, sending and waiting for the answer.
    const QDeadlineTimer deadline(answerTimeLimit);
    while (!deadline.hasExpired()) {
        QLocalSocket socket;
        socket.connectToServer(serverName_);
        // Connecting fails at once when nobody listens yet, so the pause keeps this from spinning.
        if (!socket.waitForConnected(int(deadline.remainingTime()))) {
            QThread::msleep(static_cast<unsigned long>(connectRetry.count()));
            continue;
        }
        socket.write(raiseRequest);
        if (!socket.waitForBytesWritten(int(deadline.remainingTime())))
            return false;
        // Ends on a full line, a closed connection or the time limit; in the last two cases the
        // comparison below fails.
        while (!socket.canReadLine() && socket.waitForReadyRead(int(deadline.remainingTime()))) {
        }
        return socket.readLine(raiseAnswer.size() + 1) == raiseAnswer;
    }
    return false;
}

} // namespace halcyra
