/*
 * Turns a reader result into the rows the article text is drawn from. The blocks are taken from
 * the result or cut from its text, the lead image shown above them is removed, and the translation
 * is matched against what is left. A single pass then makes one row per block, in order, so a
 * block with nothing to show still takes up a row.
 */
#include "reader_screen/reader_block_layout.h"

#include <QRegularExpression>

namespace halcyra {

namespace {

constexpr int headingSize = 23;
constexpr int textSize = 18;
constexpr int magazineLeadGap = 32;
constexpr int blockGap = 20;

const QRegularExpression& blankLine() {
    // \s also matches line breaks, so a run of several blank lines is one separator and gives no
    // empty pieces in between.
    static const QRegularExpression expression(QStringLiteral("\\n\\s*\\n"));
    return expression;
}

bool hasImageAddress(const ReaderBlock& block) {
    return block.isImage() && block.image_url.has_value();
}

// The blocks a translation speaks for.
bool translatable(const ReaderBlock& block) {
    return !block.isImage() && !block.text.isEmpty();
}

} // namespace

QStringList blankLineSplit(const QString& text) {
    return text.split(blankLine());
}

std::vector<ReaderBlock> readerBlocks(const ReaderResult& result) {
    if (!result.blocks.empty())
        return result.blocks;
    std::vector<ReaderBlock> blocks;
    for (const QString& piece : blankLineSplit(result.text))
        blocks.push_back(ReaderBlock::textBlock(ReaderBlock::paragraph, piece));
    return blocks;
}

std::vector<ReaderBlockRow> layoutReaderBlocks(const ReaderResult& result, EditorialTemplate layout,
                                               const QString& shownLeadImage,
                                               const std::optional<QString>& translation) {
    std::vector<ReaderBlock> blocks = readerBlocks(result);

    if (!shownLeadImage.isEmpty()) {
        const auto lead = std::find_if(blocks.begin(), blocks.end(), [&](const ReaderBlock& block) {
            return block.isImage() && block.image_url == shownLeadImage;
        });
        if (lead != blocks.end())
            blocks.erase(lead);
    }

    // Which text each translatable block shows: its own, a piece of the translation, or nothing.
    QStringList pieces;
    bool aligned = false;
    if (translation) {
        for (const QString& piece : blankLineSplit(*translation)) {
            if (!piece.trimmed().isEmpty())
                pieces.append(piece);
        }
        // Counted with the same test the loop below uses; if the two differed, pieces[n] could run
        // past the end of the list.
        const auto count = std::count_if(blocks.begin(), blocks.end(), translatable);
        aligned = pieces.size() == count;
    }

    std::vector<ReaderBlockRow> rows;
    rows.reserve(blocks.size());
    qsizetype translated = 0; // translatable blocks seen so far
    const bool magazine = layout == EditorialTemplate::magazine;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const ReaderBlock& block = blocks[i];
        // Judged after the lead image is removed: when that image opened the story, the block
        // behind it gets the magazine's lead gap and weight.
        const bool first = i == 0;
        ReaderBlockRow row;
        row.type = block.type;
        row.gapAfter = magazine && first ? magazineLeadGap : blockGap;

        if (hasImageAddress(block)) {
            row.kind = ReaderBlockRow::Kind::image;
            row.imageUrl = *block.image_url;
            row.caption = block.caption.value_or(QString());
            rows.push_back(row);
            continue;
        }

        QString text = block.text;
        bool isTranslation = false;
        if (translation && translatable(block)) {
            // With a heading, an image and a paragraph, a translation of two pieces gives the
            // heading piece 0 and the paragraph piece 1, since the image does not advance the
            // count. With three pieces the heading takes the whole translation and the paragraph
            // becomes a row of kind none.
            const qsizetype n = translated++;
            isTranslation = true;
            if (aligned)
                text = pieces[n];
            else
                text = n == 0 ? *translation : QString();
        }
        if (!text.isEmpty()) {
            row.kind = ReaderBlockRow::Kind::text;
            row.fontSize = row.heading() ? headingSize : textSize;
            row.medium = row.heading() || (magazine && first);
            row.quoteBox = block.type == u"quote";
            row.text = block.type == u"list" && !isTranslation ? QStringLiteral("• ") + text : text;
        }
        rows.push_back(row);
    }
    return rows;
}

} // namespace halcyra
