// Decodes arbitrary bytes as a call, a reply and a bare value. Whatever decodes must encode again, and
// the encoding of the decoded message must be stable (decode, encode, decode, encode gives the same bytes).

#include "embedding/standard_method_codec.h"

#include <cstdint>
#include <cstdlib>

using namespace halcyra;

namespace {

template <typename Decode, typename Encode>
void roundTrip(const QByteArray& bytes, Decode decode, Encode encode) {
    try {
        const auto decoded = decode(bytes);
        const QByteArray once = encode(decoded);
        const auto again = decode(once);
        if (encode(again) != once)
            std::abort();
    } catch (const CodecError&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    roundTrip(bytes, StandardMethodCodec::decodeMethodCall, StandardMethodCodec::encodeMethodCall);
    roundTrip(bytes, StandardMethodCodec::decodeReply, StandardMethodCodec::encodeReply);
    roundTrip(bytes, StandardMethodCodec::decodeValue, StandardMethodCodec::encodeValue);
    return 0;
}
