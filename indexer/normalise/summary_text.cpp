#include "indexer/normalise/summary_text.h"

#include "indexer/feeds/feed_html.h"

namespace halcyra::indexer {
namespace {

// Where a text with no usable word break is cut: at `limit`, moved back so that a surrogate pair stays
// whole and a combining mark stays with the letter it belongs to.
qsizetype unbrokenCut(const QString& text, qsizetype limit) {
    qsizetype cut = limit;
    while (cut > 0) {
        const QChar unit = text.at(cut);
        if (unit.isLowSurrogate()) {
            --cut;
            continue;
        }
        const char32_t codePoint = unit.isHighSurrogate() && cut + 1 < text.size()
                                       ? QChar::surrogateToUcs4(unit, text.at(cut + 1))
                                       : unit.unicode();
        if (!QChar::isMark(codePoint))
            break;
        --cut;
    }
    return cut;
}

bool isTrailingPunctuation(QChar c) {
    return c.isSpace() || c == QLatin1Char(',') || c == QLatin1Char(';') || c == QLatin1Char(':') ||
           c == QChar(0x2013) || c == QChar(0x2014) || c == QLatin1Char('-');
}

} // namespace

QString summaryText(const QString& html, int maxUnits) {
    if (maxUnits <= 0)
        return QString();
    const QString text = htmlToText(html);
    if (text.size() <= maxUnits)
        return text;
    // A break far back would throw away most of the text: a Chinese sentence after a Latin name, say.
    const qsizetype space = text.lastIndexOf(QLatin1Char(' '), maxUnits);
    qsizetype cut = space > 0 && space >= maxUnits / 2 ? space : unbrokenCut(text, maxUnits);
    while (cut > 0 && isTrailingPunctuation(text.at(cut - 1)))
        --cut;
    return text.left(cut) + QChar(0x2026);
}

} // namespace halcyra::indexer
