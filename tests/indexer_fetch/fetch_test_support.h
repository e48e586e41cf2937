#pragma once

// Helpers of the fetch layer's tests: running the halcyra-indexer program, starting tasks that run side by
// side, a gzip body, and readable failures for fetch results.

#include "indexer/fetch/feed_fetcher.h"
#include "support/task_result.h"
#include "support/tool_run.h"

#include <QByteArray>
#include <QtEndian>
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <ostream>
#include <string>

namespace halcyra::indexer {

inline void PrintTo(FeedResponse::Outcome outcome, std::ostream* out) {
    *out << (outcome == FeedResponse::Outcome::Fresh         ? "Fresh"
             : outcome == FeedResponse::Outcome::NotModified ? "NotModified"
                                                             : "Failed");
}

} // namespace halcyra::indexer

namespace halcyra::indexer::testing {

using halcyra::testing::TaskResult;
using halcyra::testing::ToolRun;

// Runs halcyra-indexer with the arguments, as a user runs it.
inline ToolRun runIndexer(const QStringList& arguments) {
    return halcyra::testing::runProgram(QStringLiteral(HALCYRA_INDEXER_BINARY), arguments);
}

// Starts `task` and returns at once; the result fills in when it ends (while the event loop runs).
template <typename T> std::shared_ptr<TaskResult<T>> startTask(QCoro::Task<T> task) {
    auto result = std::make_shared<TaskResult<T>>();
    [](QCoro::Task<T> running, std::shared_ptr<TaskResult<T>> into) -> QCoro::Task<> {
        try {
            into->value = co_await std::move(running);
        } catch (...) {
            into->error = std::current_exception();
        }
        into->finished = true;
    }(std::move(task), result);
    return result;
}

// `data` as a gzip file (RFC 1952): a zlib stream's deflate data between a gzip header and trailer.
inline std::string gzipped(const QByteArray& data) {
    const QByteArray zlib = qCompress(data, 9); // 4 bytes of length, then header, deflate data, Adler-32
    const QByteArray deflate = zlib.mid(4 + 2, zlib.size() - 4 - 2 - 4);
    std::array<quint32, 256> table{};
    for (quint32 n = 0; n < 256; ++n) {
        quint32 c = n;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : data)
        crc = table[(crc ^ quint8(byte)) & 0xFF] ^ (crc >> 8);
    crc ^= 0xFFFFFFFFu;
    QByteArray file("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\xff", 10);
    file += deflate;
    quint32 trailer[2] = {qToLittleEndian(crc), qToLittleEndian(quint32(data.size()))};
    file.append(reinterpret_cast<const char*>(trailer), sizeof trailer);
    return file.toStdString();
}

} // namespace halcyra::indexer::testing
