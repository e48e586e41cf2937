/*
 * Tests the binary format of method calls and replies, by sending values through
 * StandardMethodCodec and back and by feeding it bytes built by hand. A call is a name, written as
 * a four-byte length and its text, followed by one value; a value is a tag byte and its payload,
 * and lists and maps hold further values. The decoders accept whole messages only, so truncated,
 * oversized, too deeply nested or trailing input has to end in a CodecError.
 */
#include "embedding/standard_method_codec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace halcyra;

namespace {

// Depth counts the lists alone: 0 gives the bare integer, 2 gives a list in a list around it.
// maxDepth lists are still accepted, one more is not.
EncodableValue nestedLists(int depth) {
    EncodableValue value = std::int64_t{7};
    for (int i = 0; i < depth; ++i)
        value = EncodableList{value};
    return value;
}

// Takes ints so that a row can mix characters with values above 0x7F, which a braced list of char
// could reject as narrowing.
QByteArray bytes(std::initializer_list<int> values) {
    QByteArray out;
    for (int v : values)
        out.append(char(v));
    return out;
}

// A call with a name of `name` and a text argument whose payload is `payload`.
QByteArray callWithText(const QByteArray& payload) {
    // A name length of 1, the name m, and 0x05, the tag of a text.
    QByteArray out = bytes({1, 0, 0, 0, 'm', 0x05});
    const auto length = quint32(payload.size());
    // Lowest byte first: a payload of 2 bytes is announced as 2, 0, 0, 0.
    for (int i = 0; i < 4; ++i)
        out.append(char(length >> (8 * i)));
    return out + payload;
}

struct RoundTrip {
    const char* name;
    EncodableValue value;
    bool holdsNaN = false; // NaN differs from itself, so only the bytes can be compared
};

} // namespace

TEST(StandardMethodCodec, EveryValueKindSurvivesARoundTrip) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<RoundTrip> cases = {
        {"null", EncodableValue()},
        {"false", false},
        {"true", true},
        {"zero", 0},
        {"minus one", -1},
        {"int64 min", std::numeric_limits<std::int64_t>::min()},
        {"int64 max", std::numeric_limits<std::int64_t>::max()},
        {"double", 0.1},
        {"negative zero", -0.0},
        {"double max", std::numeric_limits<double>::max()},
        {"smallest subnormal", std::numeric_limits<double>::denorm_min()},
        {"infinity", std::numeric_limits<double>::infinity()},
        {"minus infinity", -std::numeric_limits<double>::infinity()},
        {"NaN", nan, true},
        {"empty text", QString()},
        {"ASCII text", "setTitle"},
        {"non-ASCII text", QStringLiteral("新闻 ข่าว Überblick 뉴스 🗞️")},
        {"leading byte order mark", QStringLiteral("\uFEFFkept")},
        {"embedded NUL", QString(QChar(0)) + QStringLiteral("after")},
        {"empty list", EncodableList{}},
        {"empty map", EncodableMap{}},
        {"mixed list",
         EncodableList{EncodableValue(), true, 42, 2.5, "x", EncodableList{1, 2}, EncodableMap{}}},
        {"map of every kind",
         EncodableMap{{"null", EncodableValue()},
                      {QStringLiteral("ключ"), false},
                      {"int", std::numeric_limits<std::int64_t>::min()},
                      {"double", nan},
                      {"text", QStringLiteral("中文")},
                      {"list", EncodableList{"a", EncodableMap{{"deep", EncodableList{-1}}}}},
                      {"", EncodableMap{{"k", "v"}}}},
         true},
        {"nested as deep as allowed", nestedLists(StandardMethodCodec::maxDepth)},
    };
    // Each value travels four ways: alone, as a call's argument, as a success value and as an
    // error's details. The last three are compared by encoding the result again, which also works
    // for NaN.
    for (const RoundTrip& row : cases) {
        SCOPED_TRACE(row.name);
        const QByteArray encoded = StandardMethodCodec::encodeValue(row.value);
        const EncodableValue decoded = StandardMethodCodec::decodeValue(encoded);
        // Catches a value that comes back as another kind, such as an integer turned into a
        // double.
        EXPECT_EQ(decoded.index(), row.value.index());
        // Bytes compare NaN and the sign of zero exactly; values compare everything else.
        EXPECT_EQ(StandardMethodCodec::encodeValue(decoded), encoded);
        if (!row.holdsNaN) {
            EXPECT_EQ(decoded, row.value);
        }

        // The é takes two bytes in UTF-8, so a name length counted in characters would cut the
        // name short and shift everything after it.
        const MethodCall call = StandardMethodCodec::decodeMethodCall(
            StandardMethodCodec::encodeMethodCall({QStringLiteral("méthode"), row.value}));
        EXPECT_EQ(call.method, QStringLiteral("méthode"));
        EXPECT_EQ(StandardMethodCodec::encodeValue(call.argument), encoded);

        const MethodReply success = StandardMethodCodec::decodeReply(
            StandardMethodCodec::encodeReply(MethodReply::success(row.value)));
        EXPECT_TRUE(success.isSuccess());
        EXPECT_EQ(StandardMethodCodec::encodeValue(success.value), encoded);

        const MethodReply error = StandardMethodCodec::decodeReply(StandardMethodCodec::encodeReply(
            MethodReply::error(QStringLiteral("translation_busy"), QStringLiteral("Occupé"), row.value)));
        EXPECT_TRUE(error.isError());
        EXPECT_EQ(error.code, QStringLiteral("translation_busy"));
        EXPECT_EQ(error.message, QStringLiteral("Occupé"));
        EXPECT_EQ(StandardMethodCodec::encodeValue(error.details), encoded);
    }
}

TEST(StandardMethodCodec, NotImplementedIsTheEmptyReply) {
    // Having no bytes at all keeps this reply apart from a success with a null value, which
    // decodes as a success and so cannot be empty.
    EXPECT_TRUE(StandardMethodCodec::encodeReply(MethodReply::notImplemented()).isEmpty());
    EXPECT_TRUE(StandardMethodCodec::decodeReply({}).isNotImplemented());
}

TEST(StandardMethodCodec, EncodingIsLittleEndianAndTagged) {
    // All eight bytes differ, so a wrong order cannot go unnoticed; 0x03 is the tag of an integer.
    EXPECT_EQ(StandardMethodCodec::encodeValue(std::int64_t{0x0102030405060708}),
              bytes({0x03, 8, 7, 6, 5, 4, 3, 2, 1}));
    // The text's length is 3, not 2, because é becomes 0xC3 0xA9. The method name has a length but
    // no tag, unlike the argument after it.
    EXPECT_EQ(StandardMethodCodec::encodeMethodCall({"setTitle", "Hé"}),
              bytes({8, 0, 0, 0, 's', 'e', 't', 'T', 'i', 't', 'l', 'e', 0x05, 3, 0, 0, 0, 'H', 0xC3, 0xA9}));
}

TEST(StandardMethodCodec, MalformedCallsAreRejected) {
    // The huge lengths and counts claim far more than the bytes behind them can hold: 0xFF, 0xFF,
    // 0xFF, 0x7F is a text of 2147483647 bytes. For that row chopped(4) first removes the zero
    // length which callWithText wrote. A repeated map key is refused because keeping either of its
    // two values would silently lose the other.
    struct Malformed {
        const char* name;
        QByteArray bytes;
    };
    // The row one level too deep starts from a call the encoder still accepts. Byte 5, after four
    // length bytes and the name m, is the outer list's tag; it is replaced by the header of a
    // one-element list and the same tag, which adds one list around the whole. A hundred thousand
    // levels would exhaust the stack of a decoder that recursed without a limit.
    const std::vector<Malformed> cases = {
        {"empty", {}},
        {"truncated name length", bytes({1, 0})},
        {"name longer than the message", bytes({0xFF, 0xFF, 0xFF, 0xFF, 'm'})},
        {"no argument", bytes({1, 0, 0, 0, 'm'})},
        {"unknown tag", bytes({1, 0, 0, 0, 'm', 0x08})},
        {"tag 0xFF", bytes({1, 0, 0, 0, 'm', 0xFF})},
        {"truncated integer", bytes({1, 0, 0, 0, 'm', 0x03, 1, 2, 3})},
        {"truncated double", bytes({1, 0, 0, 0, 'm', 0x04, 0})},
        {"huge text length", callWithText({}).chopped(4) + bytes({0xFF, 0xFF, 0xFF, 0x7F})},
        {"invalid UTF-8", callWithText(bytes({0xC3, 0x28}))},
        {"UTF-8 of a surrogate", callWithText(bytes({0xED, 0xA0, 0x80}))},
        {"overlong UTF-8", callWithText(bytes({0xC0, 0xAF}))},
        {"huge list count", bytes({1, 0, 0, 0, 'm', 0x06, 0xFF, 0xFF, 0xFF, 0xFF})},
        {"list shorter than its count", bytes({1, 0, 0, 0, 'm', 0x06, 3, 0, 0, 0, 0x00, 0x00})},
        {"huge map count", bytes({1, 0, 0, 0, 'm', 0x07, 0xFF, 0xFF, 0xFF, 0x0F})},
        {"duplicate map key",
         bytes({1, 0, 0, 0, 'm', 0x07, 2, 0, 0, 0, 1, 0, 0, 0, 'k', 0x00, 1, 0, 0, 0, 'k', 0x01})},
        {"trailing byte", StandardMethodCodec::encodeMethodCall({"m", 1}) + bytes({0})},
        {"nested one level too deep",
         StandardMethodCodec::encodeMethodCall({"m", nestedLists(StandardMethodCodec::maxDepth)})
             .replace(5, 1, bytes({0x06, 1, 0, 0, 0, 0x06}))},
        {"a hundred thousand nested lists",
         bytes({1, 0, 0, 0, 'm'}) + bytes({0x06, 1, 0, 0, 0}).repeated(100000)},
    };
    for (const Malformed& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_THROW(StandardMethodCodec::decodeMethodCall(row.bytes), CodecError);
    }
}

TEST(StandardMethodCodec, EveryTruncationOfAMessageIsRejected) {
    const QByteArray call = StandardMethodCodec::encodeMethodCall(
        {"translate", EncodableMap{{"text", QStringLiteral("Bonjour 世界")},
                                   {"pair", EncodableList{"fr", "zh-Hans"}},
                                   {"chunk", 3},
                                   {"ratio", 0.5},
                                   {"final", true}}});
    // Stops before the full size, the one length that is valid. Some of these cuts fall exactly
    // between two fields, as after the name, and must throw as well: a missing rest is not filled
    // with defaults.
    for (qsizetype length = 0; length < call.size(); ++length) {
        SCOPED_TRACE(length);
        EXPECT_THROW(StandardMethodCodec::decodeMethodCall(call.first(length)), CodecError);
    }
    const QByteArray reply = StandardMethodCodec::encodeReply(
        MethodReply::error("no_model", "Model missing", EncodableList{"fr"}));
    // Starts at 1 because a reply of no bytes is valid and means not implemented.
    for (qsizetype length = 1; length < reply.size(); ++length) {
        SCOPED_TRACE(length);
        EXPECT_THROW(StandardMethodCodec::decodeReply(reply.first(length)), CodecError);
    }
    EXPECT_THROW(StandardMethodCodec::decodeReply(bytes({0x02})), CodecError);
}

TEST(StandardMethodCodec, LimitsHoldOnBothSides) {
    // The encoder keeps the same depth limit as the decoder, so a sender learns of the problem
    // itself instead of sending what the other end must refuse.
    EXPECT_THROW(StandardMethodCodec::encodeValue(nestedLists(StandardMethodCodec::maxDepth + 1)),
                 CodecError);

    QByteArray oversized(StandardMethodCodec::maxMessageSize + 1, '\0');
    EXPECT_THROW(StandardMethodCodec::decodeReply(oversized), CodecError);
    // Only half the limit in characters, but the text alone fills it in bytes, and the tag and the
    // four length bytes take it over. A check that counted characters would let it pass.
    const QString longText(StandardMethodCodec::maxMessageSize / 2, QChar(0x00E9)); // two UTF-8 bytes each
    EXPECT_THROW(StandardMethodCodec::encodeValue(longText), CodecError);
}
