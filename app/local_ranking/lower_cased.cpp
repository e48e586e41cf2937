/*
 * Makes one pass to find out whether the text is pure ASCII and has capitals, and a second pass
 * only when ASCII capitals must be rewritten.
 */
#include "local_ranking/lower_cased.h"

namespace halcyra {

QString lowerCased(const QString& text) {
    bool ascii = true;
    bool capitals = false;
    for (const QChar c : text) {
        ascii &= c.unicode() < 0x80;
        capitals |= c.unicode() >= u'A' && c.unicode() <= u'Z';
    }
    if (!ascii)
        return text.toLower();
    if (!capitals)
        return text;
    // Writing through this copy detaches it, so `text` stays unchanged.
    QString lower = text;
    for (QChar& c : lower)
        if (c.unicode() >= u'A' && c.unicode() <= u'Z')
            c = QChar(char16_t(c.unicode() + (u'a' - u'A')));
    return lower;
}

} // namespace halcyra
