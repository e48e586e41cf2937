/*
 * Checks how the raw bytes of a publisher's page become text. declaredCharset() picks a character
 * set name from the Content-Type header, else from a meta tag near the start of the body, else
 * utf-8. decodePublisherHtml() decodes strictly in the declared set and, if that fails, in a set
 * chosen by the article's language, where there is one; it returns nothing when no attempt is
 * accepted. The last two tests cover the limit on replacement characters, which applies to the
 * first attempt but not to the fallback.
 */
#include "reader_extraction/decode_publisher_html.h"
#include "reader_test_support.h"

#include <gtest/gtest.h>

namespace halcyra::testing {
namespace {

// None of these samples is valid UTF-8, which is what makes the fallback rows work. Here D6 opens
// a two-byte sequence, but D0 cannot continue one.
const QByteArray gbkChinese = QByteArray::fromHex("D6D0CEC4D0C2CEC5"); // 中文新闻
const QByteArray shiftJisJapanese =
    QByteArray::fromHex("93FA967B8CEA82CC836A8385815B8358");                  // 日本語のニュース
const QByteArray eucKrKorean = QByteArray::fromHex("C7D1B1B9BEEE20B4BABDBA"); // 한국어 뉴스
// The first syllable, 8C 63, lies outside the range A1 to FE that plain EUC-KR uses for both
// bytes; only the windows-949 extension has it.
const QByteArray windows949Korean = QByteArray::fromHex("8C63B9E6B0A2C7CF");  // 똠방각하
// 93, 94 and 97 are the curly quotes and the dash in windows-1252, but invisible control codes in
// real ISO-8859-1.
const QByteArray windows1252Quotes = QByteArray::fromHex("9351756F7465649420972074657874"); // “Quoted” — text

QByteArray htmlAround(const QByteArray& text, const QByteArray& head = QByteArray()) {
    return "<html><head>" + head + "</head><body><p>" + text + "</p></body></html>";
}

// The expected page for the bytes overload called without `head`; the two must produce the same
// markup, since whole pages are compared.
QString htmlAround(const QString& text) {
    return QStringLiteral("<html><head></head><body><p>") + text + QStringLiteral("</p></body></html>");
}

struct CharsetCase {
    const char* name;
    // Empty when the response had no such header; a header that is present but blank is a separate
    // row with the same outcome.
    std::optional<QString> contentType;
    QByteArray body;
    const char* expected;
};

TEST(DeclaredCharset, HeaderThenMetaThenUtf8) {
    // The meta tag is sought in the first 4096 bytes only. The tag for euc-kr is 23 bytes long, so
    // after 4096 - 23 blanks it just fits; after 4096 - 20 its last 3 bytes are lost and the name
    // comes out as euc-k.
    const QByteArray padding(4096, ' ');
    // Names are expected in lower case, however the page spells them. A meta tag that can be read
    // byte by byte proves the page is not UTF-16 or UTF-32, so such a label there means utf-8,
    // while a header may still name utf-16le.
    const CharsetCase rows[] = {
        {"header", QString("text/html; charset=GBK"), "", "gbk"},
        {"quoted header", QString("text/html; charset=\"Shift_JIS\""), "", "shift_jis"},
        {"single-quoted header with blanks", QString("text/html;charset = 'EUC-KR' ;x=y"), "", "euc-kr"},
        {"header wins over meta", QString("text/html; charset=utf-8"), "<meta charset=\"gbk\">", "utf-8"},
        {"header without charset leaves the meta", QString("text/html"), "<meta charset=\"euc-kr\">",
         "euc-kr"},
        {"meta charset", std::nullopt, "<html><head><meta charset='ISO-8859-1'/>", "iso-8859-1"},
        {"meta http-equiv", std::nullopt,
         "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=Windows-1251\">", "windows-1251"},
        {"meta after a non-ASCII byte", std::nullopt, "<title>\xFF\xFE</title><meta charset=euc-kr>",
         "euc-kr"},
        {"meta ending inside the first 4096 bytes", std::nullopt,
         padding.left(4096 - 23) + "<meta charset=\"euc-kr\">", "euc-kr"},
        {"meta starting after byte 4096", std::nullopt, padding + "<meta charset=\"euc-kr\">", "utf-8"},
        {"meta cut off by the window", std::nullopt, padding.left(4096 - 20) + "<meta charset=\"euc-kr\">",
         "euc-k"},
        {"meta utf-16 is read as utf-8", std::nullopt, "<meta charset=\"utf-16\">", "utf-8"},
        {"meta utf-16 by another name", std::nullopt,
         "<meta http-equiv=Content-Type content=\"text/html; "
         "charset=unicode\">",
         "utf-8"},
        {"meta UTF-32LE is read as utf-8", std::nullopt, "<meta charset=UTF-32LE>", "utf-8"},
        {"a header may name utf-16", QString("text/html; charset=UTF-16LE"), "", "utf-16le"},
        {"nothing declared", std::nullopt, "<html><body>x</body></html>", "utf-8"},
        {"empty header counts as none", QString(""), "", "utf-8"},
    };
    for (const CharsetCase& row : rows)
        EXPECT_EQ(declaredCharset(row.body, row.contentType), QString::fromLatin1(row.expected)) << row.name;
}

struct DecodeCase {
    const char* name;
    std::optional<QString> contentType;
    QByteArray body;
    const char* language;
    // Empty where the page must be refused.
    std::optional<QString> expected;
};

TEST(DecodePublisherHtml, DecodesInTheDeclaredOrFallbackSet) {
    // E9 followed by a blank is an error in UTF-8. The 300 filler bytes keep that single error
    // well below one in a hundred, so a lenient decoder would accept the page; its refusal shows
    // that decoding is strict.
    const QByteArray invalidUtf8 =
        QByteArray("caf") + char(0xE9) + QByteArray(" au lait ") + QByteArray(300, 'x');
    // The language is "en", which has no fallback, wherever the declared set alone must decide.
    // Rows with a meta tag build the expected page from the same bytes and swap the sample for its
    // UTF-8 form, as QString reads a QByteArray as UTF-8. In the shift_jis row, A1 A1 and 80 are
    // the wide blank and the euro sign of GBK.
    const DecodeCase rows[] = {
        {"declared gbk", QString("text/html; charset=GBK"), htmlAround(gbkChinese), "en",
         htmlAround(QStringLiteral("中文新闻"))},
        {"declared Shift_JIS in quotes", QString("text/html; charset=\"Shift_JIS\""),
         htmlAround(shiftJisJapanese), "en", htmlAround(QStringLiteral("日本語のニュース"))},
        {"meta euc-kr", std::nullopt, htmlAround(eucKrKorean, "<meta charset=euc-kr>"), "en",
         htmlAround(eucKrKorean, "<meta charset=euc-kr>").replace(eucKrKorean, "한국어 뉴스")},
        {"euc-kr pages may use the windows-949 syllables", QString("text/html; charset=euc-kr"),
         htmlAround(windows949Korean), "en", htmlAround(QStringLiteral("똠방각하"))},
        {"iso-8859-1 pages are read as windows-1252", QString("text/html; charset=ISO-8859-1"),
         htmlAround(windows1252Quotes), "en", htmlAround(QStringLiteral("“Quoted” — text"))},
        {"latin1 alias too", QString("text/html; charset=latin1"), htmlAround(windows1252Quotes), "en",
         htmlAround(QStringLiteral("“Quoted” — text"))},
        {"unknown name decodes as UTF-8", QString("text/html; charset=x-no-such-set"),
         htmlAround(QByteArray("caf\xC3\xA9")), "en", htmlAround(QStringLiteral("café"))},
        {"unknown name is strict UTF-8", QString("text/html; charset=x-no-such-set"), htmlAround(invalidUtf8),
         "en", std::nullopt},
        {"invalid UTF-8 without a fallback language", std::nullopt, htmlAround(gbkChinese), "en",
         std::nullopt},
        {"invalid UTF-8, Chinese article: gbk", std::nullopt, htmlAround(gbkChinese), "zh-Hans",
         htmlAround(QStringLiteral("中文新闻"))},
        {"traditional Chinese has no fallback", std::nullopt, htmlAround(gbkChinese), "zh-Hant",
         std::nullopt},
        {"invalid UTF-8, Japanese article: Shift-JIS", QString("text/html; charset=utf-8"),
         htmlAround(shiftJisJapanese), "ja", htmlAround(QStringLiteral("日本語のニュース"))},
        {"invalid UTF-8, Korean article: euc-kr", std::nullopt, htmlAround(eucKrKorean), "ko",
         htmlAround(QStringLiteral("한국어 뉴스"))},
        {"a declared set that fails strictly falls back too", QString("text/html; charset=shift_jis"),
         htmlAround(QByteArray::fromHex("A1A1") + gbkChinese + QByteArray::fromHex("80")), "zh-Hans",
         htmlAround(QStringLiteral("　中文新闻€"))},
        {"a page labelled utf-16 in its meta tag", std::nullopt,
         htmlAround(QByteArray("caf\xC3\xA9"), "<meta charset=\"utf-16\">"), "en",
         htmlAround(QByteArray("caf\xC3\xA9"), "<meta charset=\"utf-16\">").replace("caf\xC3\xA9", "café")},
        {"empty body", QString("text/html"), QByteArray(), "en", std::nullopt},
    };
    for (const DecodeCase& row : rows)
        EXPECT_EQ(decodePublisherHtml(row.body, row.contentType, QString::fromLatin1(row.language)),
                  row.expected)
            << row.name;
}

TEST(DecodePublisherHtml, FallbackResultIsReturnedEvenWithReplacementCharacters) {
    // Shift-JIS text with bytes that are neither UTF-8 nor Shift-JIS: far more than 1 % replacements.
    QByteArray body = shiftJisJapanese;
    // 80 undecodable bytes follow 8 good characters; in so short a text even one replacement
    // character would exceed one in a hundred.
    for (int i = 0; i < 20; ++i)
        body += QByteArray::fromHex("A0FDFEFF");
    const auto text = decodePublisherHtml(body, std::nullopt, QStringLiteral("ja"));
    ASSERT_TRUE(text);
    EXPECT_TRUE(text->startsWith(QStringLiteral("日本語のニュース")));
    EXPECT_GT(text->count(QChar(QChar::ReplacementCharacter)), text->size() / 100);
    // The same bytes without a fallback language are refused, so the text above did come from the
    // Japanese fallback.
    EXPECT_FALSE(decodePublisherHtml(body, std::nullopt, QStringLiteral("en")));
}

TEST(DecodePublisherHtml, AtMostOneReplacementCharacterPerHundredUnits) {
    const QByteArray replacement("\xEF\xBF\xBD");
    // Always 10,000 UTF-16 units, whatever the number of replacements, although each of those
    // takes 3 bytes: body(100) is 10,200 bytes long. The replacement characters are themselves
    // valid UTF-8, so decoding succeeds and only their count can lead to a refusal.
    const auto body = [&replacement](int replacements) {
        return QByteArray(10'000 - replacements, 'a') + replacement.repeated(replacements);
    };
    // 100 in 10,000 is exactly one in a hundred and still accepted; 101 is the first count above
    // the limit.
    const auto accepted = decodePublisherHtml(body(100), std::nullopt, QStringLiteral("en"));
    ASSERT_TRUE(accepted);
    EXPECT_EQ(accepted->size(), 10'000);
    EXPECT_FALSE(decodePublisherHtml(body(101), std::nullopt, QStringLiteral("en")));
    // A page that decodes cleanly is never re-decoded in the language's set, even when refused.
    EXPECT_FALSE(decodePublisherHtml(body(101), std::nullopt, QStringLiteral("ja")));
}

} // namespace
} // namespace halcyra::testing
