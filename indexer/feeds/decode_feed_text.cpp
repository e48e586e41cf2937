#include "indexer/feeds/decode_feed_text.h"

#include "reader_extraction/decode_publisher_html.h"

#include <QRegularExpression>

#include <algorithm>
#include <vector>

namespace halcyra::indexer {
namespace {

constexpr char utf8[] = "utf-8";
constexpr char lastResort[] = "windows-1252";
// Where the XML declaration must be: at the very start, so a short window is enough.
constexpr qsizetype declarationWindowBytes = 512;
// A body that is not valid UTF-8 still reads as UTF-8 when at most one character in this many is bad.
constexpr qsizetype charactersPerBadCharacter = 1000;
// The longest byte sequence of one character in any set we read (UTF-8 and UTF-32: 4 bytes).
constexpr int longestCharacterBytes = 4;

struct ByteOrderMark {
    QByteArrayView bytes;
    const char* charset;
};
// UTF-32LE before UTF-16LE: its mark begins with the UTF-16LE one.
const ByteOrderMark byteOrderMarks[] = {
    {QByteArrayView("\xFF\xFE\x00\x00", 4), "utf-32le"}, {QByteArrayView("\x00\x00\xFE\xFF", 4), "utf-32be"},
    {QByteArrayView("\xEF\xBB\xBF", 3), "utf-8"},        {QByteArrayView("\xFE\xFF", 2), "utf-16be"},
    {QByteArrayView("\xFF\xFE", 2), "utf-16le"},
};

bool sameCharset(const QString& a, const QString& b) {
    const auto normal = [](QString name) {
        return name.toLower().remove(QLatin1Char('-')).remove(QLatin1Char('_'));
    };
    return normal(a) == normal(b);
}

bool isUtf8(const QString& name) {
    return sameCharset(name, QLatin1String(utf8));
}

// A set whose text is not ASCII byte for byte: a declaration that could be read as ASCII cannot be true.
bool isWideCharset(const QString& name) {
    const QString lower = name.toLower();
    return lower.startsWith(QLatin1String("utf-16")) || lower.startsWith(QLatin1String("utf-32")) ||
           lower.startsWith(QLatin1String("utf16")) || lower.startsWith(QLatin1String("utf32")) ||
           lower.startsWith(QLatin1String("ucs"));
}

std::optional<QString> headerCharset(const std::optional<QString>& contentType) {
    static const QRegularExpression charset(QStringLiteral("charset\\s*=\\s*[\"']?([^;\"'\\s]+)"),
                                            QRegularExpression::CaseInsensitiveOption);
    if (!contentType)
        return std::nullopt;
    const QRegularExpressionMatch match = charset.match(*contentType);
    return match.hasMatch() ? std::optional(match.captured(1)) : std::nullopt;
}

std::optional<QString> declarationCharset(const QByteArray& body) {
    static const QRegularExpression declaration(
        QStringLiteral("^\\s*<\\?xml\\s[^>]*?encoding\\s*=\\s*[\"']([A-Za-z][A-Za-z0-9._:-]*)[\"']"));
    const QRegularExpressionMatch match =
        declaration.match(QString::fromLatin1(body.left(declarationWindowBytes)));
    return match.hasMatch() ? std::optional(match.captured(1)) : std::nullopt;
}

bool hasNonAscii(const QByteArray& body) {
    return std::any_of(body.begin(), body.end(),
                       [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

// The body in `charset`, strictly; a body that only fails at its end (cut inside a character) loses the
// bytes of that character. `cut` tells how many bytes were dropped.
std::optional<QString> decodeStrictly(const QByteArray& body, const QString& charset, qsizetype& cut) {
    for (cut = 0; cut < longestCharacterBytes && cut <= body.size(); ++cut)
        if (auto text = decodeCharset(body.first(body.size() - cut), charset, InvalidBytes::fail))
            return text;
    cut = 0;
    return std::nullopt;
}

struct Sniffed {
    QByteArray body;               // without the byte-order mark
    std::vector<QString> charsets; // to try in turn
};

Sniffed sniff(const QByteArray& body, const std::optional<QString>& contentType, FeedWarnings& warnings) {
    for (const ByteOrderMark& mark : byteOrderMarks)
        if (QByteArrayView(body).startsWith(mark.bytes))
            return {body.sliced(mark.bytes.size()), {QLatin1String(mark.charset)}};
    // "<?" in UTF-16 without a mark.
    if (body.startsWith(QByteArrayView("<\0?\0", 4)))
        return {body, {QStringLiteral("utf-16le")}};
    if (body.startsWith(QByteArrayView("\0<\0?", 4)))
        return {body, {QStringLiteral("utf-16be")}};

    std::optional<QString> declared = declarationCharset(body);
    if (declared && isWideCharset(*declared)) {
        warnings.add(
            QStringLiteral("charset declared"),
            QStringLiteral("the XML declaration names %1, but the feed is not written in it").arg(*declared));
        declared.reset();
    }
    const std::optional<QString> header = headerCharset(contentType);
    // Servers label feeds by default ("text/xml; charset=iso-8859-1") more often than a body that is not
    // UTF-8 passes as UTF-8: such a body, when the feed itself names no other set, is UTF-8.
    if (header && !isUtf8(*header) && (!declared || isUtf8(*declared)) && hasNonAscii(body) &&
        decodeCharset(body, QLatin1String(utf8), InvalidBytes::fail)) {
        warnings.add(
            QStringLiteral("charset header"),
            QStringLiteral("the server names the character set %1, but the feed is UTF-8").arg(*header));
        return {body, {QLatin1String(utf8)}};
    }
    Sniffed sniffed{body, {}};
    for (const auto& name : {header, declared, std::optional(QString::fromLatin1(utf8))})
        if (name && std::none_of(sniffed.charsets.begin(), sniffed.charsets.end(),
                                 [&](const QString& known) { return sameCharset(known, *name); }))
            sniffed.charsets.push_back(*name);
    return sniffed;
}

} // namespace

QString decodeFeedText(const QByteArray& body, const std::optional<QString>& contentType,
                       FeedWarnings& warnings) {
    const Sniffed sniffed = sniff(body, contentType, warnings);
    std::optional<QString> text;
    for (const QString& charset : sniffed.charsets) {
        qsizetype cut = 0;
        text = decodeStrictly(sniffed.body, charset, cut);
        if (!text) {
            const bool known = decodeCharset(QByteArray(), charset, InvalidBytes::fail).has_value();
            warnings.add(known ? QStringLiteral("charset invalid") : QStringLiteral("charset unknown"),
                         known ? QStringLiteral("the feed is not valid %1").arg(charset)
                               : QStringLiteral("unknown character set %1").arg(charset));
            continue;
        }
        if (cut)
            warnings.add(
                QStringLiteral("cut character"),
                QStringLiteral("the feed ends inside a character; its last %1 bytes are left out").arg(cut));
        if (charset != sniffed.charsets.front())
            warnings.add(QStringLiteral("charset read"), QStringLiteral("read as %1").arg(charset));
        break;
    }
    if (!text) {
        text = decodeCharset(sniffed.body, QLatin1String(utf8), InvalidBytes::replace);
        const qsizetype bad = text ? text->count(QChar(QChar::ReplacementCharacter)) : 0;
        if (text && bad <= text->size() / charactersPerBadCharacter) {
            warnings.add(QStringLiteral("charset read"),
                         QStringLiteral("read as UTF-8 with %1 unreadable characters replaced").arg(bad));
        } else {
            text = decodeCharset(sniffed.body, QLatin1String(lastResort), InvalidBytes::replace);
            warnings.add(QStringLiteral("charset read"),
                         QStringLiteral("read as %1").arg(QLatin1String(lastResort)));
        }
    }
    QString result = text.value_or(QString());
    // A mark left after one the label already explained (a UTF-16 body labelled utf-16le, say).
    if (result.startsWith(QChar(0xFEFF)))
        result.remove(0, 1);
    return result;
}

} // namespace halcyra::indexer
