#pragma once

// What the article text of the reader is made of: the result's blocks (or its text split into
// paragraphs), less the image that already leads the story, with a translation put in place of the
// text blocks, each block presented with its type size, weight and spacing.

#include "editorial_layout/editorial_template.h"
#include "reader_extraction/reader_result.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace halcyra {

struct ReaderBlockRow {
    enum class Kind {
        text,  // selectable text
        image, // an image with its caption
        none,  // draws nothing, keeps its gap (an empty block, or text left out for a translation)
    };

    Kind kind = Kind::none;
    QString type;          // the block's type ("paragraph", "heading", …)
    QString text;          // as shown: a list item starts with "• " (not in a translation)
    int fontSize = 18;     // 23 for a heading
    bool medium = false;   // medium weight: headings, and the first block of the magazine template
    bool quoteBox = false; // a quote: inset on a rounded surface
    QString imageUrl;
    QString caption; // shown when not empty
    int gapAfter = 20;

    bool heading() const { return type == u"heading"; }
    bool operator==(const ReaderBlockRow&) const = default;
};

// The blocks of `result`, or, when it has none, its text split at every blank line into paragraphs.
std::vector<ReaderBlock> readerBlocks(const ReaderResult& result);

// Pieces of a text split at every blank line ("\n", any white space, "\n").
QStringList blankLineSplit(const QString& text);

// The rows of the article text. `shownLeadImage` is the lead image's address while it is drawn above
// the text: the first image block of that address is then left out (later ones stay). `translation`,
// when given, replaces the text: paragraph by paragraph when it has as many non-blank pieces as there
// are text blocks, else the whole translation in the first text block and the other text blocks
// left out.
std::vector<ReaderBlockRow> layoutReaderBlocks(const ReaderResult& result, EditorialTemplate layout,
                                               const QString& shownLeadImage,
                                               const std::optional<QString>& translation);

} // namespace halcyra
