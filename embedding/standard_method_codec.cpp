/*
 * Turns values, method calls and replies into bytes and back. A Writer appends to one growing
 * buffer and a Reader moves one position through the input; both handle lists and maps by
 * recursion, passing the depth down. The static functions at the end make a fresh Writer or
 * Reader, go through the fields in wire order, and close with finish() or expectEnd(). Refusals on
 * both sides are thrown as CodecError, so no partial result is returned.
 */
#include "embedding/standard_method_codec.h"

#include <QStringDecoder>

#include <bit>
#include <limits>

namespace halcyra {

namespace {

// These numbers are the wire format: changing one breaks the exchange with the other side of the
// channel.
enum Tag : quint8 {
    tagNull = 0x00,
    tagFalse = 0x01,
    tagTrue = 0x02,
    tagInteger = 0x03,
    tagDouble = 0x04,
    tagText = 0x05,
    tagList = 0x06,
    tagMap = 0x07,
};

// Separate from Tag: a leading 0x00 means success in a reply, but null in a value.
enum ReplyTag : quint8 { replySuccess = 0x00, replyError = 0x01 };

// Serves one message: finish() moves the buffer out. The size limit is tested only there, so the
// buffer can exceed it while values are being written.
class Writer {
  public:
    QByteArray finish() {
        if (out_.size() > StandardMethodCodec::maxMessageSize)
            throw CodecError("message larger than the size limit");
        return std::move(out_);
    }

    void byte(quint8 b) { out_.append(char(b)); }

    // Shifting instead of copying memory gives the low byte first on any host: quint32 0x0102 is
    // written as 02 01 00 00.
    template <typename T> void little(T v) {
        for (size_t i = 0; i < sizeof(T); ++i)
            byte(quint8(v >> (8 * i)));
    }

    void count(size_t n) {
        if (n > std::numeric_limits<quint32>::max())
            throw CodecError("list, map or text too long to encode");
        little(quint32(n));
    }

    // The length counts UTF-8 bytes, not characters: "é" is written as 02 00 00 00 C3 A9.
    void string(const QString& text) {
        const QByteArray utf8 = text.toUtf8();
        count(size_t(utf8.size()));
        out_.append(utf8);
    }

    // What matches no branch is written as null, so a new alternative of EncodableValue needs its
    // own branch here and a tag in Reader::value().
    void value(const EncodableValue& v, int depth = 0) {
        if (const auto* b = std::get_if<bool>(&v)) {
            byte(*b ? tagTrue : tagFalse);
        } else if (const auto* i = std::get_if<std::int64_t>(&v)) {
            byte(tagInteger);
            little(quint64(*i));
        } else if (const auto* d = std::get_if<double>(&v)) {
            byte(tagDouble);
            little(std::bit_cast<quint64>(*d));
        } else if (const auto* text = std::get_if<QString>(&v)) {
            byte(tagText);
            string(*text);
        } else if (const auto* list = std::get_if<EncodableList>(&v)) {
            enter(depth);
            byte(tagList);
            count(list->size());
            for (const EncodableValue& item : *list)
                value(item, depth + 1);
        } else if (const auto* map = std::get_if<EncodableMap>(&v)) {
            enter(depth);
            byte(tagMap);
            count(map->size());
            for (const auto& [key, item] : *map) {
                string(key);
                value(item, depth + 1);
            }
        } else {
            byte(tagNull);
        }
    }

  private:
    // The outermost list or map has depth 0, so 64 levels pass and the 65th throws. Plain values
    // are not tested and may sit inside the 64th level. Reader::enter() must keep the same bound,
    // or encoded messages could fail to decode.
    static void enter(int depth) {
        if (depth >= StandardMethodCodec::maxDepth)
            throw CodecError("value nested too deeply to encode");
    }

    QByteArray out_;
};

// Reads a message front to back; every read is checked against the bytes that are left.
class Reader {
  public:
    explicit Reader(const QByteArray& bytes) : bytes_(bytes) {
        if (bytes.size() > StandardMethodCodec::maxMessageSize)
            throw CodecError("message larger than the size limit");
    }

    bool atEnd() const { return pos_ == bytes_.size(); }

    void expectEnd() const {
        if (!atEnd())
            fail("unexpected bytes after the message");
    }

    quint8 byte() {
        need(1);
        return quint8(bytes_[pos_++]);
    }

    template <typename T> T little() {
        need(sizeof(T));
        T v = 0;
        for (size_t i = 0; i < sizeof(T); ++i)
            v |= T(quint8(bytes_[pos_ + qsizetype(i)])) << (8 * i);
        pos_ += sizeof(T);
        return v;
    }

    // A count of items that each take at least `minItemSize` bytes; a count the rest of the
    // message cannot hold is rejected before anything is allocated for it.
    qsizetype count(qsizetype minItemSize) {
        const quint32 n = little<quint32>();
        // Dividing avoids a product that could overflow. With 12 bytes left and items of at least
        // 5, the bound is 2, so a count of 3 fails.
        if (qsizetype(n) > left() / minItemSize)
            fail("count larger than the message");
        return qsizetype(n);
    }

    QString string() {
        const qsizetype length = count(1);
        // Stateless makes a sequence cut off at the end an error, instead of being held back for a
        // next piece.
        QStringDecoder decoder(QStringDecoder::Utf8,
                               QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
        QString text = decoder.decode(QByteArrayView(bytes_).sliced(pos_, length));
        // The conversion runs when decode()'s result becomes a QString, so the error can only be
        // asked for after that. The position has not moved yet, so the message names the first
        // byte of the text.
        if (decoder.hasError())
            fail("text is not valid UTF-8");
        pos_ += length;
        return text;
    }

    EncodableValue value(int depth = 0) {
        const qsizetype start = pos_;
        switch (byte()) {
        case tagNull:
            return {};
        case tagFalse:
            return false;
        case tagTrue:
            return true;
        case tagInteger:
            return std::int64_t(little<quint64>());
        case tagDouble:
            return std::bit_cast<double>(little<quint64>());
        case tagText:
            return string();
        case tagList: {
            enter(depth);
            // The smallest item is a lone tag byte, such as null. This also bounds the reserve()
            // below by the bytes left.
            const qsizetype n = count(1);
            EncodableList list;
            list.reserve(size_t(n));
            for (qsizetype i = 0; i < n; ++i)
                list.push_back(value(depth + 1));
            return list;
        }
        case tagMap: {
            enter(depth);
            // The smallest pair takes 5 bytes: the 4-byte length of an empty key and a one-byte
            // value.
            const qsizetype n = count(5);
            EncodableMap map;
            for (qsizetype i = 0; i < n; ++i) {
                // Read in its own statement because C++ does not fix the order in which arguments
                // are evaluated, and the key comes before its value.
                QString key = string();
                if (!map.try_emplace(std::move(key), value(depth + 1)).second)
                    fail("duplicate map key");
            }
            return map;
        }
        default:
            // Steps back over the tag so that the error names its byte, not the one after it.
            pos_ = start;
            fail("unknown value tag");
        }
    }

    // Never returning lets the default branches that call it end without a result.
    [[noreturn]] void fail(const char* what) const {
        throw CodecError(QStringLiteral("malformed message at byte %1: %2")
                             .arg(pos_)
                             .arg(QLatin1String(what))
                             .toStdString());
    }

  private:
    qsizetype left() const { return bytes_.size() - pos_; }

    void need(qsizetype n) const {
        if (left() < n)
            fail("message ends too early");
    }

    void enter(int depth) const {
        if (depth >= StandardMethodCodec::maxDepth)
            fail("lists or maps nested too deeply");
    }

    // Held by reference: the bytes must outlive the Reader.
    const QByteArray& bytes_;
    qsizetype pos_ = 0;
};

} // namespace

QByteArray StandardMethodCodec::encodeValue(const EncodableValue& value) {
    Writer w;
    w.value(value);
    return w.finish();
}

EncodableValue StandardMethodCodec::decodeValue(const QByteArray& bytes) {
    Reader r(bytes);
    EncodableValue value = r.value();
    r.expectEnd();
    return value;
}

QByteArray StandardMethodCodec::encodeMethodCall(const MethodCall& call) {
    Writer w;
    // The method name carries no tag, unlike text inside a value: method "a" with a null argument
    // gives 01 00 00 00 61 00.
    w.string(call.method);
    w.value(call.argument);
    return w.finish();
}

MethodCall StandardMethodCodec::decodeMethodCall(const QByteArray& bytes) {
    Reader r(bytes);
    MethodCall call;
    call.method = r.string();
    call.argument = r.value();
    r.expectEnd();
    return call;
}

QByteArray StandardMethodCodec::encodeReply(const MethodReply& reply) {
    Writer w;
    switch (reply.kind) {
    case MethodReply::Kind::success:
        // Even a null result has its own tag after this one, giving 00 00, so success is never
        // mistaken for the empty reply.
        w.byte(replySuccess);
        w.value(reply.value);
        break;
    case MethodReply::Kind::error:
        w.byte(replyError);
        w.string(reply.code);
        w.string(reply.message);
        w.value(reply.details);
        break;
    case MethodReply::Kind::notImplemented:
        break;
    }
    return w.finish();
}

MethodReply StandardMethodCodec::decodeReply(const QByteArray& bytes) {
    Reader r(bytes);
    // Must come before byte(), which would reject the empty message as ending too early.
    if (r.atEnd())
        return MethodReply::notImplemented();
    MethodReply reply;
    switch (r.byte()) {
    case replySuccess:
        reply = MethodReply::success(r.value());
        break;
    case replyError: {
        // Code and message are read into variables first to keep wire order; only the details are
        // left to read within the call.
        QString code = r.string();
        QString message = r.string();
        reply = MethodReply::error(std::move(code), std::move(message), r.value());
        break;
    }
    default:
        r.fail("unknown reply tag");
    }
    r.expectEnd();
    return reply;
}

} // namespace halcyra
