// Which character set a feed body is read in: byte-order marks, the HTTP header, the XML declaration, and
// the wrong labels real servers and feeds give.

#include "indexer/feeds/decode_feed_text.h"

#include <gtest/gtest.h>

namespace halcyra::indexer::testing {
namespace {

// Writes the two bytes of each UTF-16 unit in the order asked for: U+00E9 becomes 00 E9 when
// bigEndian is set and E9 00 otherwise. It adds no byte-order mark, so a row that wants one puts
// it in front itself.
QByteArray utf16(const QString& text, bool bigEndian) {
    QByteArray bytes;
    for (const QChar c : text) {
        const char high = char(c.unicode() >> 8);
        const char low = char(c.unicode() & 0xFF);
        bytes.append(bigEndian ? high : low);
        bytes.append(bigEndian ? low : high);
    }
    return bytes;
}

TEST(DecodeFeedText, TheCharacterSetComesFromTheRightPlace) {
    // Most rows encode this same text in different ways, so only the choice of character set can
    // change the result.
    const QString accented = QStringLiteral("<a>caf\u00E9</a>");
    // A long UTF-8 text with one byte that is not UTF-8.
    const QByteArray mostlyUtf8 = "<a>" + QByteArray(3000, 'x') + "\xC3\xA9\xFF</a>";
    // A row is one body with an optional header, and what must come out of it.
    struct Row {
        const char* name;
        QByteArray body;
        // Null means there was no header at all.
        const char* contentType;
        QString text;        // what the text holds
        const char* warning; // part of the warnings; "" for none at all
    };
    // The bytes are picked so that a wrong set gives a different text. A4 is the euro sign in
    // iso-8859-15 but not in iso-8859-1, and 93 and 94 are quotation marks only in windows-1252.
    // CF F0 E8 is not valid UTF-8, so the declaration in that row cannot be right. A lone E9 in a
    // short text means windows-1252, while one FF among 3000 good characters is just replaced.
    // When adding rows, note that a \x escape swallows every hex digit that follows it.
    const Row rows[] = {
        {"a UTF-8 mark wins over the declaration",
         "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>caf\xC3\xA9</a>", nullptr, accented,
         ""},
        {"a UTF-8 mark wins over the header", "\xEF\xBB\xBF<a>caf\xC3\xA9</a>",
         "text/xml; charset=windows-1251", accented, ""},
        {"a UTF-16BE mark", "\xFE\xFF" + utf16(accented, true), nullptr, accented, ""},
        {"UTF-16LE without a mark, by its first characters",
         utf16(QStringLiteral("<?xml version=\"1.0\"?>") + accented, false), nullptr, accented, ""},
        {"the declaration's set", "<?xml version='1.0' encoding='iso-8859-15'?><a>\xA4</a>", nullptr,
         QStringLiteral("<a>\u20AC</a>"), ""},
        {"iso-8859-1 means windows-1252", "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?><a>\x93q\x94</a>",
         nullptr, QStringLiteral("<a>\u201Cq\u201D</a>"), ""},
        {"the header wins over the declaration",
         "<?xml version=\"1.0\" encoding=\"utf-8\"?><a>\xCF\xF0\xE8</a>",
         "application/rss+xml; charset=\"windows-1251\"", QStringLiteral("<a>\u041F\u0440\u0438</a>"), ""},
        {"a UTF-8 body the header calls Latin-1", "<a>caf\xC3\xA9</a>", "text/xml; charset=ISO-8859-1",
         accented, "names the character set ISO-8859-1, but the feed is UTF-8"},
        {"a body that is not valid in the header's set is read in the declaration's",
         "<?xml version=\"1.0\" encoding=\"windows-1252\"?><a>caf\xE9</a>", "text/xml; charset=utf-8",
         accented, "not valid utf-8"},
        {"no label and not UTF-8: windows-1252", "<a>caf\xE9</a>", nullptr, accented, "read as windows-1252"},
        {"a few bad bytes in UTF-8 are replaced", mostlyUtf8, nullptr, QStringLiteral("\u00E9\uFFFD</a>"),
         "1 unreadable characters replaced"},
        {"a body cut inside a character loses it", "<a>caf\xC3", nullptr, QStringLiteral("<a>caf"),
         "ends inside a character"},
        {"a declaration of UTF-16 on ASCII bytes is not believed",
         "<?xml version=\"1.0\" encoding=\"UTF-16\"?><a>caf\xC3\xA9</a>", nullptr, accented, "names UTF-16"},
        {"an unknown set in the header", "<a>cafe</a>", "text/xml; charset=x-no-such-set",
         QStringLiteral("<a>cafe</a>"), "unknown character set x-no-such-set"},
    };
    for (const Row& row : rows) {
        // New for each row, so warnings from one body cannot satisfy the next.
        FeedWarnings warnings;
        // The missing header has to become nullopt here, because fromUtf8 on a null pointer would
        // give a string, which counts as a header that is present.
        const QString text = decodeFeedText(
            row.body, row.contentType ? std::optional(QString::fromUtf8(row.contentType)) : std::nullopt,
            warnings);
        // Looks for a part only, since the decoded text still holds the XML declaration and, in
        // one row, 3000 filler characters.
        EXPECT_TRUE(text.contains(row.text)) << row.name << ": " << text.toStdString();
        // The mark must be used up in decoding and never reach the parser as a character.
        EXPECT_FALSE(text.startsWith(QChar(0xFEFF))) << row.name;
        const std::string lines = warnings.lines().join(QLatin1Char('\n')).toStdString();
        // An empty string is found in every text, so "no warnings" needs a comparison of its own.
        if (*row.warning == '\0') {
            EXPECT_EQ(lines, "") << row.name;
        } else {
            EXPECT_NE(lines.find(row.warning), std::string::npos) << row.name << ": " << lines;
        }
    }
}

} // namespace
} // namespace halcyra::indexer::testing
