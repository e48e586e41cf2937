#include "reader_extraction/text_whitespace.h"

namespace halcyra {

QString clean(const QString& text) {
    QString result;
    result.reserve(text.size());
    bool pendingBlank = false;
    for (const QChar c : text) {
        if (isWhitespace(c.unicode())) {
            pendingBlank = !result.isEmpty();
            continue;
        }
        if (pendingBlank)
            result.append(QLatin1Char(' '));
        pendingBlank = false;
        result.append(c);
    }
    return result;
}

QString trimWhitespace(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isWhitespace(text.at(begin).unicode()))
        ++begin;
    while (end > begin && isWhitespace(text.at(end - 1).unicode()))
        --end;
    return text.mid(begin, end - begin);
}

} // namespace halcyra
