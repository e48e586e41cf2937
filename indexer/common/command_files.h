#pragma once

// Reading and writing the files the indexer's commands are given, and their messages on standard error.

#include <QByteArray>
#include <QString>

#include <optional>

namespace halcyra::indexer {

// "halcyra-indexer: MESSAGE" on standard error.
void printError(const QString& message);

// Writes the bytes to standard output as they are.
void printOut(const QByteArray& bytes);

// The bytes of `path` ("-": standard input), at most `limit` of them; nothing, with `error` set for
// people, when it cannot be read or is larger.
std::optional<QByteArray> readCommandFile(const QString& path, qint64 limit, QString& error);

// Writes `bytes` to `path` whole or not at all (a file being replaced is kept until the new one is
// complete); "-" or empty: standard output. False, with `error` set, when it cannot be written.
bool writeCommandFile(const QString& path, const QByteArray& bytes, QString& error);

} // namespace halcyra::indexer
