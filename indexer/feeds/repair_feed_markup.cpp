/*
 * Rewrites a feed's text in one pass from left to right, so that the XML parser loses less of it.
 * Repair keeps one read position and one output string; run looks at the current character and
 * hands over to a method that writes the mended form and moves the position past what it consumed.
 * A start tag may be followed by HTML kept as text, so tag goes on to read that text before
 * control returns to run. The output is not read again, so what one step has escaped is not
 * escaped a second time.
 */
#include "indexer/feeds/repair_feed_markup.h"

#include "reader_extraction/decode_publisher_html.h"

#include <QRegularExpression>
#include <QSet>
#include <libxml/HTMLparser.h>

#include <array>

namespace halcyra::indexer {
namespace {

// Elements that hold HTML as text in the feeds that put raw markup into them, by their name as written.
const QLatin1String htmlTextElements[] = {QLatin1String("title"), QLatin1String("description"),
                                          QLatin1String("summary"), QLatin1String("content"),
                                          QLatin1String("content:encoded")};
const QLatin1String predefinedEntities[] = {QLatin1String("amp"), QLatin1String("lt"), QLatin1String("gt"),
                                            QLatin1String("quot"), QLatin1String("apos")};

// Wider than XML's own rule: every UTF-16 unit from 0x80 up counts, surrogates included, so a name
// in any script is taken whole.
bool isNameStart(QChar c) {
    return c.isLetter() || c == u'_' || c == u':' || c.unicode() >= 0x80;
}
bool isNameChar(QChar c) {
    return isNameStart(c) || c.isDigit() || c == u'-' || c == u'.';
}
// ASCII digits only, unlike QChar::isDigit, because characterReference works out the value by
// subtracting '0' or 'a'.
bool isDigit(QChar c, bool hex) {
    return (c >= u'0' && c <= u'9') || (hex && ((c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F')));
}

// The surrogate range 0xD800 to 0xDFFF and the values 0xFFFE and 0xFFFF fall between the ranges
// and are refused, as are the control characters other than tab, line feed and carriage return.
bool isXmlCodePoint(char32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

// The windows-1252 characters of the bytes 0x80..0x9F; 0 where that set leaves a byte undefined.
const std::array<char16_t, 32>& windows1252Controls() {
    // Filled once, on first use, by decoding each byte by itself. Index 0x12 stands for byte 0x92,
    // the right single quote U+2019.
    static const std::array<char16_t, 32> table = [] {
        std::array<char16_t, 32> result{};
        for (int i = 0; i < 32; ++i) {
            const auto text = decodeCharset(QByteArray(1, static_cast<char>(0x80 + i)),
                                            QStringLiteral("windows-1252"), InvalidBytes::fail);
            result[i] = text && text->size() == 1 ? text->front().unicode() : 0;
        }
        return result;
    }();
    return table;
}

// Names of the general entities the document declares in its internal subset.
QSet<QString> declaredEntities(const QString& text) {
    // The excluded % passes over parameter entities ("<!ENTITY % name"), which cannot be used as
    // &name; in the content.
    static const QRegularExpression declaration(QStringLiteral("<!ENTITY\\s+([^\\s%\"'>]+)"));
    QSet<QString> names;
    // A plain search first, so that a feed without declarations does not pay for the regular
    // expression.
    if (!text.contains(QLatin1String("<!ENTITY")))
        return names;
    for (const QRegularExpressionMatch& match : declaration.globalMatch(text))
        names.insert(match.captured(1));
    return names;
}

// Good for one run, which moves the output away at its end. The text is held by reference and must
// outlive the object. Each handler that run calls has to move i_ forward, or the loop would not
// end.
class Repair {
  public:
    Repair(const QString& text, FeedWarnings& warnings)
        : in_(text), warnings_(warnings), declared_(declaredEntities(text)) {
        // Escaping makes the text longer ("<" becomes four characters), so a sixteenth is added to
        // spare most feeds a reallocation.
        out_.reserve(text.size() + text.size() / 16);
    }

    QString run() {
        while (i_ < in_.size()) {
            if (in_[i_] == u'<')
                markup();
            else if (in_[i_] == u'&')
                reference();
            else
                copyCharacter();
        }
        return std::move(out_);
    }

  private:
    const QString& in_;
    FeedWarnings& warnings_;
    // Collected before the pass starts, so that reference can tell a declared name from an unknown
    // one at any point.
    const QSet<QString> declared_;
    QString out_;
    // The next character to read. What lies before it is already in out_, mended, or was dropped.
    qsizetype i_ = 0;

    bool at(QLatin1String s) const { return QStringView(in_).sliced(i_).startsWith(s); }

    // One character, or none when XML forbids it.
    void copyCharacter() {
        const QChar c = in_[i_];
        // A surrogate pair is one character beyond U+FFFF, which XML allows, so both halves are
        // copied together. A half without its partner goes on to the check below and is dropped
        // with a warning.
        if (c.isHighSurrogate() && i_ + 1 < in_.size() && in_[i_ + 1].isLowSurrogate()) {
            out_ += c;
            out_ += in_[i_ + 1];
            i_ += 2;
            return;
        }
        ++i_;
        if (!c.isSurrogate() && isXmlCodePoint(c.unicode())) {
            out_ += c;
            return;
        }
        warnings_.add(QStringLiteral("invalid character"),
                      QStringLiteral("a character XML does not allow (U+%1) is left out")
                          .arg(QString::number(c.unicode(), 16).toUpper().rightJustified(4, u'0')));
    }

    // Everything up to and including `end`, or the rest of the text when it never comes.
    void copyThrough(QLatin1String end) {
        const qsizetype found = in_.indexOf(end, i_);
        const qsizetype stop = found < 0 ? in_.size() : found + end.size();
        // Copied one character at a time rather than as a block, so that characters XML forbids
        // are dropped inside comments and CDATA sections too.
        while (i_ < stop)
            copyCharacter();
    }

    void markup() {
        // The longer openings are tested before "<!", which they also begin with; the other way
        // round, a comment or CDATA section would be read as a declaration and end at its first
        // ">".
        if (at(QLatin1String("<!--")))
            return copyThrough(QLatin1String("-->"));
        if (at(QLatin1String("<![CDATA[")))
            return copyThrough(QLatin1String("]]>"));
        if (at(QLatin1String("<?")))
            return copyThrough(QLatin1String("?>"));
        if (at(QLatin1String("<!")))
            return declaration();
        // Tells a tag from a stray "<": "<p" and "</" go to tag, while the "<" in "a < b" or "x
        // <3" is escaped. The length check also lets tag read the character after "<" without a
        // check of its own.
        if (i_ + 1 < in_.size() && (in_[i_ + 1] == u'/' || isNameStart(in_[i_ + 1])))
            return tag();
        out_ += QLatin1String("&lt;");
        ++i_;
        warnings_.add(QStringLiteral("less-than"),
                      QStringLiteral("a \"<\" that starts no markup is read as text"));
    }

    // <!DOCTYPE ...> with its internal subset, kept as it is.
    void declaration() {
        // A ">" ends the declaration only outside quotes and brackets. In <!DOCTYPE rss [<!ENTITY
        // a "b">]> the first ">" is met at depth 1 and passed over; the "]" brings the depth back
        // to 0 and the last ">" ends it.
        int depth = 0;
        QChar quote;
        while (i_ < in_.size()) {
            const QChar c = in_[i_];
            copyCharacter();
            if (!quote.isNull()) {
                if (c == quote)
                    quote = QChar();
            } else if (c == u'"' || c == u'\'') {
                quote = c;
            } else if (c == u'[') {
                ++depth;
            } else if (c == u']') {
                depth = std::max(0, depth - 1);
            } else if (c == u'>' && depth == 0) {
                return;
            }
        }
    }

    // A start or end tag: its attribute values get the same mending as text. A start tag of an element that
    // holds HTML as text is followed by that text, mended as such.
    void tag() {
        // Kept so that holdsHtmlText can look at the whole tag, attributes included, as it was
        // written.
        const qsizetype start = i_;
        out_ += in_[i_++];
        const bool endTag = in_[i_] == u'/';
        if (endTag)
            out_ += in_[i_++];
        const qsizetype nameStart = i_;
        while (i_ < in_.size() && isNameChar(in_[i_]))
            out_ += in_[i_++];
        const QString name = in_.sliced(nameStart, i_ - nameStart);
        QChar quote;
        bool closed = false;
        while (i_ < in_.size()) {
            const QChar c = in_[i_];
            if (!quote.isNull()) {
                if (c == quote)
                    quote = QChar();
                // reference writes its own output and moves i_, so copyCharacter below must be
                // skipped, or the character after the reference would bypass the checks of this
                // loop.
                if (c == u'&') {
                    reference();
                    continue;
                }
                // XML forbids a bare "<" in an attribute value.
                if (c == u'<') {
                    out_ += QLatin1String("&lt;");
                    ++i_;
                    continue;
                }
            } else if (c == u'"' || c == u'\'') {
                quote = c;
            } else if (c == u'<') {
                break; // a tag left open: the parser makes what it can of it
            } else if (c == u'>') {
                out_ += c;
                ++i_;
                closed = true;
                break;
            }
            copyCharacter();
        }
        // Only a start tag that reached its ">" has content to read. For an end tag or a tag left
        // open, run carries on from the current position.
        if (!endTag && closed && holdsHtmlText(name, QStringView(in_).sliced(start, i_ - start)))
            htmlText(name);
    }

    static bool holdsHtmlText(const QString& name, QStringView tag) {
        // A type or mode that mentions xml, such as type="xhtml" or type="application/xml", says
        // the children are real elements. They must stay markup, so such an element is not treated
        // as text.
        static const QRegularExpression markupType(
            QStringLiteral("\\b(?:type|mode)\\s*=\\s*[\"'][^\"']*(?:xml|xhtml)"),
            QRegularExpression::CaseInsensitiveOption);
        // An empty element has no end tag. Reading on for one would escape the markup that follows
        // it, up to a later end tag of the same name or the end of the document.
        if (tag.endsWith(QLatin1String("/>")))
            return false;
        return std::any_of(std::begin(htmlTextElements), std::end(htmlTextElements),
                           [&](QLatin1String element) { return name == element; }) &&
               !markupType.match(tag).hasMatch();
    }

    bool atEndTag(const QString& name) const {
        if (!at(QLatin1String("</")) || !QStringView(in_).sliced(i_ + 2).startsWith(name))
            return false;
        // The name must end here too: inside <content>, the text "</content:encoded>" begins with
        // the same letters, but the ":" after them shows that it is another element.
        const qsizetype after = i_ + 2 + name.size();
        return after == in_.size() || in_[after] == u'>' || in_[after].isSpace();
    }

    // The text of an element that holds HTML, up to its end tag (or the end of the document).
    void htmlText(const QString& name) {
        bool escaped = false;
        while (i_ < in_.size() && !atEndTag(name)) {
            // A CDATA section already protects its markup. Escaping inside it would show the
            // reader a literal "&lt;", and an end tag quoted in it must not end the element.
            if (at(QLatin1String("<![CDATA["))) {
                copyThrough(QLatin1String("]]>"));
            } else if (in_[i_] == u'<') {
                // Only the "<" is replaced: "<br>" becomes "&lt;br>", which the parser hands back
                // as the text "<br>". A ">" may stand in XML text as it is.
                out_ += QLatin1String("&lt;");
                ++i_;
                escaped = true;
            } else if (in_[i_] == u'&') {
                reference();
            } else {
                copyCharacter();
            }
        }
        // One warning for the element, however many tags it held.
        if (escaped)
            warnings_.add(QStringLiteral("markup ") + name,
                          QStringLiteral("markup inside <%1> is read as HTML").arg(name));
    }

    void bareAmpersand() {
        out_ += QLatin1String("&amp;");
        ++i_;
        warnings_.add(QStringLiteral("ampersand"),
                      QStringLiteral("an \"&\" that starts no entity is read as text"));
    }

    void reference() {
        qsizetype j = i_ + 1;
        if (j < in_.size() && in_[j] == u'#')
            return characterReference();
        while (j < in_.size() && isNameChar(in_[j]))
            ++j;
        // A reference needs a name that starts like one and a closing ";". In "?a=1&b=2" the name
        // stops at "=", so the "&" is escaped and "b=2" is read on as text.
        if (j == i_ + 1 || j == in_.size() || in_[j] != u';' || !isNameStart(in_[i_ + 1]))
            return bareAmpersand();
        const QString name = in_.sliced(i_ + 1, j - i_ - 1);
        const bool known = declared_.contains(name) ||
                           std::any_of(std::begin(predefinedEntities), std::end(predefinedEntities),
                                       [&](QLatin1String entity) { return name == entity; });
        // The parser resolves these names itself, so they pass through unchanged. Declared names
        // are checked before the HTML table, so a feed's own meaning of a name wins over HTML's.
        if (known) {
            out_ += in_.sliced(i_, j + 1 - i_);
            i_ = j + 1;
            return;
        }
        const QByteArray utf8 = name.toUtf8();
        const htmlEntityDesc* html = htmlEntityLookup(reinterpret_cast<const xmlChar*>(utf8.constData()));
        if (!html) {
            warnings_.add(QStringLiteral("unknown entity"),
                          QStringLiteral("unknown entity &%1; is kept as text").arg(name));
            // Only the "&" is consumed; the name and its ";" follow as plain characters, so
            // "&foo;" becomes "&amp;foo;" and reads as it was written.
            out_ += QLatin1String("&amp;");
            ++i_;
            return;
        }
        warnings_.add(QStringLiteral("html entity"),
                      QStringLiteral("entity &%1; is not defined in XML; read as in HTML").arg(name));
        // A numeric reference needs no declaration: "&nbsp;" becomes "&#160;".
        out_ += QStringLiteral("&#%1;").arg(html->value);
        i_ = j + 1;
    }

    void characterReference() {
        qsizetype j = i_ + 2;
        const bool hex = j < in_.size() && (in_[j] == u'x' || in_[j] == u'X');
        if (hex)
            ++j;
        const qsizetype digits = j;
        char32_t value = 0;
        while (j < in_.size() && isDigit(in_[j], hex)) {
            const char16_t d = in_[j].unicode();
            const char32_t digit = d <= u'9' ? d - u'0' : (d | 0x20) - u'a' + 10;
            // Held at 0x110000, one past the last code point, so that a long row of digits cannot
            // overflow and wrap round to a valid character; isXmlCodePoint then refuses it.
            value = std::min<char32_t>(value * (hex ? 16 : 10) + digit, 0x110000); // past any character
            ++j;
        }
        // "&#;" has no digits and "&#65 " has no ";": neither is a reference, and the "&" becomes
        // text.
        if (j == digits || j == in_.size() || in_[j] != u';')
            return bareAmpersand();
        const QString written = in_.sliced(i_, j + 1 - i_);
        i_ = j + 1;
        if (value >= 0x80 && value <= 0x9F) {
            // "&#146;" is 0x92, which gives index 18 and U+2019, written as "&#8217;". Where the
            // table holds 0 the reference is dropped, though the warning is still added.
            const char16_t meant = windows1252Controls()[value - 0x80];
            warnings_.add(QStringLiteral("c1 reference"),
                          QStringLiteral("character reference %1 is read as windows-1252").arg(written));
            if (meant)
                out_ += QStringLiteral("&#%1;").arg(static_cast<int>(meant));
            return;
        }
        // Catches what the parser would reject as an error, such as "&#0;", "&#xD800;" or a value
        // held at the cap above.
        if (!isXmlCodePoint(value)) {
            warnings_.add(
                QStringLiteral("invalid reference"),
                QStringLiteral("character reference %1 names no XML character; left out").arg(written));
            return;
        }
        out_ += written;
    }
};

} // namespace

QString repairFeedMarkup(const QString& text, FeedWarnings& warnings) {
    return Repair(text, warnings).run();
}

} // namespace halcyra::indexer
