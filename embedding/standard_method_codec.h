#pragma once

#include "embedding/encodable_value.h"
#include "embedding/method_call.h"

#include <QByteArray>

#include <stdexcept>

namespace halcyra {

// Bytes that do not form a valid message, or a value that cannot be written as one.
class CodecError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The standard encoding of method calls and replies. Both sides of a channel only exchange these
// bytes, so every value is copied across.
//
// Byte format (all integers little-endian):
//
//   value   := tag payload
//     0x00  null                     (no payload)
//     0x01  false                    (no payload)
//     0x02  true                     (no payload)
//     0x03  64-bit integer           8 bytes, two's complement
//     0x04  double                   8 bytes, IEEE 754 binary64 bit pattern (NaN and infinities kept)
//     0x05  text                     string
//     0x06  list                     u32 count, then count values
//     0x07  map from text            u32 count, then count pairs of (string key, value); keys unique
//   string  := u32 byte length, then that many bytes of UTF-8 (strictly valid; a leading BOM is kept)
//
//   call    := string method name, value argument
//   reply   := (empty)                                          not implemented
//            | 0x00 value                                       success
//            | 0x01 string code, string message, value details  error (details null when none)
//
// A message must be consumed exactly: trailing bytes are an error. Decoding never reads outside
// the input: a count or length larger than the bytes left, an unknown tag, invalid UTF-8, lists
// and maps nested deeper than maxDepth, or a message larger than maxMessageSize are rejected with
// a CodecError. Encoding a value nested deeper than maxDepth, or a message larger than
// maxMessageSize, throws CodecError too, so whatever is encoded can be decoded.
class StandardMethodCodec {
  public:
    static constexpr int maxDepth = 64;
    static constexpr qsizetype maxMessageSize = 64 * 1024 * 1024;

    static QByteArray encodeValue(const EncodableValue& value);
    static EncodableValue decodeValue(const QByteArray& bytes);

    static QByteArray encodeMethodCall(const MethodCall& call);
    static MethodCall decodeMethodCall(const QByteArray& bytes);

    static QByteArray encodeReply(const MethodReply& reply);
    static MethodReply decodeReply(const QByteArray& bytes);
};

} // namespace halcyra
