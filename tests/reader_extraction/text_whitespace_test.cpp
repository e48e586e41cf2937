/*
 * Checks that CleanLength, fed with UTF-8, arrives at the size of the text clean() would produce,
 * counted in UTF-16 units. Each sample is added once as a whole and once in small pieces, so state
 * carried from one add() to the next is tested too.
 */
#include "reader_extraction/text_whitespace.h"

#include <gtest/gtest.h>

namespace halcyra::testing {
namespace {

TEST(CleanLength, CountsWhatCleanKeeps) {
    const QString texts[] = {
        QString(),
        QStringLiteral("plain"),
        QStringLiteral("  two\t\n words  "),
        QStringLiteral("\u00A0no-break\u3000ideographic\u2028line\uFEFF "),
        QStringLiteral("中文 新闻\u3000\u3000"),
        QStringLiteral("emoji \U0001F600 and \U00010348 take two units"),
        QStringLiteral("ภาษาไทย  ข่าว"),
        QStringLiteral(" \r\n\f\v "),
    };
    for (const QString& text : texts) {
        // In pieces that break runs of white space and words, as text nodes do.
        const QByteArray utf8 = text.toUtf8();
        CleanLength whole, pieces;
        whole.add(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
        for (qsizetype i = 0; i < text.size();) {
            qsizetype size = std::min<qsizetype>(3, text.size() - i);
            // A piece ending between two surrogates would not convert to the character's UTF-8
            // bytes, so it takes a fourth unit instead.
            if (text.at(i + size - 1).isHighSurrogate())
                ++size; // never split a character
            const QByteArray piece = text.mid(i, size).toUtf8();
            pieces.add(std::string_view(piece.constData(), static_cast<std::size_t>(piece.size())));
            i += size;
        }
        EXPECT_EQ(whole.length(), clean(text).size()) << text.toStdString();
        EXPECT_EQ(pieces.length(), clean(text).size()) << text.toStdString();
    }
}

TEST(CleanLength, CountsAnInvalidByteAsOneUnit) {
    CleanLength length;
    // The literal is split because b is a hex digit and would be read as part of the escape. The
    // four units are a, A0, b and the unfinished C3.
    length.add("a\xA0"
               "b\xC3");
    EXPECT_EQ(length.length(), 4);
}

} // namespace
} // namespace halcyra::testing
