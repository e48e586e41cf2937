/*
 * Computes time-based one-time codes and turns secrets into base32 text and back; the three
 * functions are independent of one another and keep no state.
 */
#include "tools/demo_account/totp.h"

#include <QMessageAuthenticationCode>
#include <QtEndian>

namespace halcyra::demo {

QString totpCode(const QByteArray& secret, qint64 unixSeconds, int digits, int periodSeconds) {
    const quint64 step = quint64(unixSeconds / periodSeconds);
    QByteArray counter(8, '\0');
    qToBigEndian(step, counter.data());
    const QByteArray mac = QMessageAuthenticationCode::hash(counter, secret, QCryptographicHash::Sha1);

    // Dynamic truncation: 31 bits read at the offset named by the last nibble.
    const int offset = mac.at(mac.size() - 1) & 0x0f;
    // SHA-1 gives 20 bytes and the offset is at most 15, so the last byte read is at most index
    // 18. Masking with 0x7f drops the top bit.
    const quint32 binary = (quint32(quint8(mac.at(offset)) & 0x7f) << 24) |
                           (quint32(quint8(mac.at(offset + 1))) << 16) |
                           (quint32(quint8(mac.at(offset + 2))) << 8) | quint32(quint8(mac.at(offset + 3)));
    // 10^9 is the largest power of ten that fits in 32 bits, so digits must not exceed 9.
    quint32 modulus = 1;
    for (int i = 0; i < digits; ++i)
        modulus *= 10;
    return QStringLiteral("%1").arg(binary % modulus, digits, 10, QLatin1Char('0'));
}

QString base32Encode(const QByteArray& data) {
    static constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ234567";
    QString text;
    quint32 buffer = 0;
    int bits = 0;
    for (const char byte : data) {
        buffer = (buffer << 8) | quint8(byte);
        bits += 8;
        while (bits >= 5) {
            text += QLatin1Char(alphabet[(buffer >> (bits - 5)) & 0x1f]);
            bits -= 5;
        }
    }
    // Leftover bits are padded with zeros on the right: the byte 0x66 gives 01100 (M), then 110
    // becomes 11000 (Y).
    if (bits > 0)
        text += QLatin1Char(alphabet[(buffer << (5 - bits)) & 0x1f]);
    return text;
}

std::optional<QByteArray> base32Decode(const QString& text) {
    QByteArray data;
    quint32 buffer = 0;
    int bits = 0;
    for (const QChar c : text) {
        const char16_t u = c.toUpper().unicode();
        int value = -1;
        if (u >= u'A' && u <= u'Z')
            value = u - u'A';
        else if (u >= u'2' && u <= u'7')
            value = 26 + (u - u'2');
        if (value < 0)
            return std::nullopt;
        buffer = (buffer << 5) | quint32(value);
        bits += 5;
        if (bits >= 8) {
            data += char((buffer >> (bits - 8)) & 0xff);
            bits -= 8;
        }
    }
    // Fewer than eight leftover bits are dropped: MY holds ten bits, giving 0x66 and two padding
    // bits. Empty text gives empty data, not nullopt.
    return data;
}

} // namespace halcyra::demo
