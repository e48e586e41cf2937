/*
 * Tests checkUtf8() on byte sequences at the edges of what UTF-8 allows, then uses the same
 * sequences as page content for decodePublisherHtml(). The second step rebuilds the expected text
 * with the strict decodeCharset(), so the two ways of decoding have to agree on both accepted and
 * refused pages.
 */
#include "reader_extraction/decode_publisher_html.h"
#include "reader_extraction/well_formed_utf8.h"

#include <gtest/gtest.h>

#include <string_view>

namespace halcyra::testing {
namespace {

// The bytes are a QByteArray because most samples come from hex and may hold sequences that are
// not valid text.
struct Utf8Case {
    const char* name;
    QByteArray bytes;
    bool wellFormed;
};

// Both sides of every boundary in Unicode's table of well-formed sequences, in the middle of ASCII runs
// that are longer and shorter than a word, and at the very end.
const Utf8Case utf8Cases[] = {
    {"ASCII shorter than a word", "abc", true},
    {"ASCII over several words", "<p>A long enough run of plain ASCII text</p>", true},
    {"two-byte, three-byte and four-byte forms", QByteArray::fromHex("C3A9E282ACF09F9880") + "abcdefghij",
     true},
    {"lowest and highest of each length", QByteArray::fromHex("C280DFBFE0A080EFBFBFF0908080F48FBFBF"), true},
    {"a non-ASCII byte after seven ASCII bytes", "abcdefg" + QByteArray::fromHex("C3A9"), true},
    {"overlong two-byte form", "abcdefgh" + QByteArray::fromHex("C0AF"), false},
    {"overlong C1 lead", QByteArray::fromHex("C1BF"), false},
    {"overlong three-byte form", QByteArray::fromHex("E09FBF"), false},
    {"surrogate", QByteArray::fromHex("EDA080"), false},
    {"highest before the surrogates", QByteArray::fromHex("ED9FBF"), true},
    {"overlong four-byte form", QByteArray::fromHex("F08FBFBF"), false},
    {"above U+10FFFF", QByteArray::fromHex("F4908080"), false},
    {"F5 lead", QByteArray::fromHex("F5808080"), false},
    {"stray continuation byte", "abc" + QByteArray::fromHex("80") + "def", false},
    {"missing continuation byte", QByteArray::fromHex("E282") + "x", false},
    {"sequence cut off at the end", "abcdefghijklmnop" + QByteArray::fromHex("F09F98"), false},
    {"lead byte alone at the end", "abcdefghijklmnop" + QByteArray::fromHex("C3"), false},
};

TEST(WellFormedUtf8, FollowsTheTableOfWellFormedSequences) {
    for (const Utf8Case& row : utf8Cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(checkUtf8(std::string_view(row.bytes.constData(), row.bytes.size())).wellFormed,
                  row.wellFormed);
    }
}

TEST(WellFormedUtf8, CountsReplacementCharacters) {
    // EFBFBD is the valid encoding of U+FFFD itself, so these bytes are well-formed and yet have
    // to be counted. One stands alone near the start and two are adjacent after a longer ASCII
    // run.
    const QByteArray replacement = QByteArray::fromHex("EFBFBD");
    const QByteArray bytes = "ab" + replacement + "cdefghijkl" + replacement + replacement + "x";
    EXPECT_EQ(checkUtf8(std::string_view(bytes.constData(), bytes.size())).replacementCharacters, 3u);
}

// The fast decoding of well-formed UTF-8 gives the very text of ICU's strict decoder, and a page
// that is not well-formed still takes ICU's path (and fails, as it has no language fallback).
TEST(WellFormedUtf8, PublisherPagesDecodeAsIcuDecodesThem) {
    const QByteArray replacement = QByteArray::fromHex("EFBFBD");
    // The two pages lie on either side of the one-percent rule applied below. This one has 20
    // replacement characters in 220 units, where 2 are allowed; the next has 1 in 961, where 9 are
    // allowed.
    QByteArray mostlyReplaced;
    for (int i = 0; i < 20; ++i)
        mostlyReplaced += replacement + "0123456789";
    QByteArray fewReplaced = replacement;
    for (int i = 0; i < 20; ++i)
        fewReplaced += "A line of ordinary text, long enough for a page.";
    // The 4 stands for the pages added after the loop. It has to grow with them, or count would
    // run past the end of the array.
    QByteArray pages[std::size(utf8Cases) + 4];
    std::size_t count = 0;
    for (const Utf8Case& row : utf8Cases)
        pages[count++] = "<html><body><p>" + row.bytes + "</p></body></html>";
    pages[count++] = mostlyReplaced;
    pages[count++] = fewReplaced;
    pages[count++] = QByteArray::fromHex("EFBBBF") + "<p>a page with a byte-order mark</p>";
    // The length is passed explicitly because a constructor that looks for the terminator would
    // stop at the embedded NUL. The 20 counts that byte as well.
    pages[count++] = QByteArray("<p>a NUL\0 inside</p>", 20);
    for (const QByteArray& page : pages) {
        // Shown in hex, since a page may contain a NUL or bytes that are not valid text.
        SCOPED_TRACE(page.toHex().toStdString());
        std::optional<QString> expected = decodeCharset(page, QStringLiteral("utf-8"), InvalidBytes::fail);
        // Text that decodes but is empty, or consists of replacement characters by more than a
        // hundredth, also counts as undecodable. The division rounds down, so in a page of fewer
        // than 100 units a single one is too many.
        if (expected && (expected->isEmpty() ||
                         expected->count(QChar(QChar::ReplacementCharacter)) > expected->size() / 100))
            expected.reset();
        EXPECT_EQ(decodePublisherHtml(page, std::nullopt, QStringLiteral("en")), expected);
    }
}

} // namespace
} // namespace halcyra::testing
