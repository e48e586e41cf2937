/*
 * Moves whole byte arrays between the commands and files or the standard streams; failures come
 * back as a text in `error`, which the caller can pass to printError().
 */
#include "indexer/common/command_files.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <cstdio>

namespace halcyra::indexer {

void printError(const QString& message) {
    std::fprintf(stderr, "halcyra-indexer: %s\n", qPrintable(message));
}

void printOut(const QByteArray& bytes) {
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stdout);
    std::fflush(stdout);
}

std::optional<QByteArray> readCommandFile(const QString& path, qint64 limit, QString& error) {
    QFile file;
    // The comma expression sets the name before opening; standard input is opened from its stream
    // and has no name.
    const bool opened = path == QLatin1String("-") ? file.open(stdin, QIODevice::ReadOnly)
                                                   : (file.setFileName(path), file.open(QIODevice::ReadOnly));
    // In pieces until the end: a pipe gives what has arrived so far to each read, and a buffer of the
    // whole limit is never made for a small file.
    QByteArray bytes;
    while (opened && bytes.size() <= limit) {
        // Asks for up to one byte beyond the limit, which tells a file of exactly `limit` bytes
        // from a larger one: with a limit of 10, reading stops at 11.
        const QByteArray piece = file.read(std::min<qint64>(256 * 1024, limit + 1 - bytes.size()));
        if (piece.isEmpty())
            break;
        bytes += piece;
    }
    // An empty piece means either the end or a failed read; only the file's error state tells them
    // apart.
    if (!opened || file.error() != QFileDevice::NoError) {
        error = QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
        return std::nullopt;
    }
    if (bytes.size() > limit) {
        error = QStringLiteral("cannot read %1: larger than the %2 bytes read of it").arg(path).arg(limit);
        return std::nullopt;
    }
    return bytes;
}

bool writeCommandFile(const QString& path, const QByteArray& bytes, QString& error) {
    if (path.isEmpty() || path == QLatin1String("-")) {
        printOut(bytes);
        return true;
    }
    QSaveFile file(path);
    // The order matters: commit() replaces the target only after a complete write, and without it
    // QSaveFile discards its temporary file.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        error = QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

} // namespace halcyra::indexer
