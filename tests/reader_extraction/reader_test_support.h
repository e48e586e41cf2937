#pragma once

// Small builders and printers shared by the reader extraction tests.

#include "reader_extraction/reader_result.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace halcyra {
inline void PrintTo(const ReaderBlock& block, std::ostream* os) {
    *os << block.toJson().dump();
}
} // namespace halcyra

namespace halcyra::testing {

// A text of exactly `length` characters (no white space at its ends) that starts with `mark`, so that
// tests can tell texts apart by their first letter.
inline QString filler(int length, QChar mark = QLatin1Char('a')) {
    static const QString words =
        QStringLiteral("lorem ipsum dolor sit amet consectetur adipiscing elit sed do ");
    QString text(mark);
    while (text.size() < length)
        text += words;
    text.truncate(length);
    if (text.endsWith(QLatin1Char(' ')))
        text[length - 1] = QLatin1Char('x');
    return text;
}

inline QString para(int length, QChar mark = QLatin1Char('a')) {
    return QStringLiteral("<p>") + filler(length, mark) + QStringLiteral("</p>");
}

inline QString page(const QString& body, const QString& head = QString()) {
    return QStringLiteral("<!DOCTYPE html><html><head><title>t</title>") + head +
           QStringLiteral("</head><body>") + body + QStringLiteral("</body></html>");
}

// One line per block: "paragraph a200" (type, first letter, length), "heading Big news" for texts of at
// most 17 characters, "image <url> [caption]" (caption "-" when there is none).
inline std::vector<std::string> describe(const std::vector<ReaderBlock>& blocks) {
    std::vector<std::string> lines;
    for (const ReaderBlock& block : blocks) {
        if (block.isImage()) {
            lines.push_back("image " + block.image_url.value_or(QStringLiteral("?")).toStdString() + " [" +
                            (block.caption ? block.caption->toStdString() : std::string("-")) + "]");
        } else if (block.text.size() < 18) {
            lines.push_back(block.type.toStdString() + " " + block.text.toStdString());
        } else {
            lines.push_back(block.type.toStdString() + " " + block.text.left(1).toStdString() +
                            std::to_string(block.text.size()));
        }
    }
    return lines;
}

inline std::vector<std::string> describe(const std::optional<ReaderResult>& result) {
    return result ? describe(result->blocks) : std::vector<std::string>{"(nothing)"};
}

} // namespace halcyra::testing
