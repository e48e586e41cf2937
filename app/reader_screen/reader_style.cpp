/*
 * Typesets reader text and works out whether and how large its images are drawn, keeping no state
 * between calls. Line height is written into the text document itself, while fonts and image boxes
 * are returned as values. The link label and icon calls forward to free functions of the same
 * names.
 */
#include "reader_screen/reader_style.h"

#include "news_ui/news_icon.h"
#include "reader_screen/reader_header.h"

#include <QQuickTextDocument>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <cmath>

namespace halcyra {

void ReaderStyle::setLineHeight(QQuickTextDocument* document, double factor) {
    if (!document || !document->textDocument())
        return;
    QTextDocument* text = document->textDocument();
    // Qt takes proportional height as a percentage, so a factor of 1.5 becomes 150. Rounding gives
    // a whole number that the equality test below can match on a later call.
    const qreal height = std::round(factor * 100);
    // Changing the format changes the document, which the text item reports as a change of its
    // text: a document already set this way is left alone.
    bool set = true;
    for (QTextBlock block = text->begin(); block.isValid() && set; block = block.next()) {
        const QTextBlockFormat format = block.blockFormat();
        set =
            format.lineHeightType() == QTextBlockFormat::ProportionalHeight && format.lineHeight() == height;
    }
    if (set)
        return;
    text->setUndoRedoEnabled(false); // read-only text: nothing to undo, nothing to keep
    QTextBlockFormat format;
    format.setLineHeight(height, QTextBlockFormat::ProportionalHeight);
    QTextCursor cursor(text);
    // The new cursor starts at position 0, so this selects the whole document. Merging then
    // changes only the line height and keeps each paragraph's other formatting.
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    cursor.mergeBlockFormat(format);
}

QFont ReaderStyle::font(const QString& localeCode, const QString& textLanguage, bool serif, int pixelSize,
                        int weight) {
    QFont font;
    font.setFamilies(readerFontFamilies(localeCode, textLanguage, serif));
    font.setPixelSize(std::max(1, pixelSize));
    font.setWeight(QFont::Weight(std::clamp(weight, 1, 1000)));
    return font;
}

QSizeF ReaderStyle::imageBox(int naturalWidth, int naturalHeight, double width) {
    // The returned default size has no positive height, so imageShown rejects it.
    if (naturalWidth <= 0 || naturalHeight <= 0 || width <= 0)
        return {};
    const double aspect = double(naturalWidth) / naturalHeight;
    double drawnWidth = std::min<double>(width, naturalWidth);
    double drawnHeight = drawnWidth / aspect;
    // The height cap narrows the image too: 1600 × 1200 in a 760 column first gives 760 × 570,
    // then 720 × 540.
    if (drawnHeight > maxImageHeight) {
        drawnHeight = maxImageHeight;
        drawnWidth = drawnHeight * aspect;
    }
    return {drawnWidth, drawnHeight};
}

bool ReaderStyle::imageShown(const QString& url, bool failed, double height) {
    return !url.isEmpty() && !failed && height > 0;
}

bool ReaderStyle::captionShown(const QString& caption, bool imageFailed) {
    return !caption.isEmpty() && !imageFailed;
}

QString ReaderStyle::originalLinkLabel(const QString& originalStoryText, const QString& publisherName) {
    // Without the namespace qualifier the name would resolve to this member and recurse forever.
    return halcyra::originalLinkLabel(originalStoryText, publisherName);
}

QString ReaderStyle::focusModeIcon(bool focusMode) {
    return halcyra::focusModeIcon(focusMode);
}

} // namespace halcyra
