#include "reader_extraction/markup_shape.h"

#include <gumbo.h>

#include <array>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <unordered_map>
#include <vector>

namespace halcyra {
namespace {

// --- Tag sets (gumbo's tag numbers) ---

class TagSet {
  public:
    constexpr TagSet(std::initializer_list<GumboTag> tags) {
        for (GumboTag tag : tags)
            members_[static_cast<std::size_t>(tag)] = true;
    }
    constexpr bool contains(GumboTag tag) const { return members_[static_cast<std::size_t>(tag)]; }

  private:
    std::array<bool, GUMBO_TAG_LAST + 1> members_{};
};

// The "special" HTML elements: an end tag of another name stops at them.
constexpr TagSet specialHtml{
    GUMBO_TAG_ADDRESS,    GUMBO_TAG_APPLET,   GUMBO_TAG_AREA,    GUMBO_TAG_ARTICLE,    GUMBO_TAG_ASIDE,
    GUMBO_TAG_BASE,       GUMBO_TAG_BASEFONT, GUMBO_TAG_BGSOUND, GUMBO_TAG_BLOCKQUOTE, GUMBO_TAG_BODY,
    GUMBO_TAG_BR,         GUMBO_TAG_BUTTON,   GUMBO_TAG_CAPTION, GUMBO_TAG_CENTER,     GUMBO_TAG_COL,
    GUMBO_TAG_COLGROUP,   GUMBO_TAG_MENUITEM, GUMBO_TAG_DD,      GUMBO_TAG_DETAILS,    GUMBO_TAG_DIR,
    GUMBO_TAG_DIV,        GUMBO_TAG_DL,       GUMBO_TAG_DT,      GUMBO_TAG_EMBED,      GUMBO_TAG_FIELDSET,
    GUMBO_TAG_FIGCAPTION, GUMBO_TAG_FIGURE,   GUMBO_TAG_FOOTER,  GUMBO_TAG_FORM,       GUMBO_TAG_FRAME,
    GUMBO_TAG_FRAMESET,   GUMBO_TAG_H1,       GUMBO_TAG_H2,      GUMBO_TAG_H3,         GUMBO_TAG_H4,
    GUMBO_TAG_H5,         GUMBO_TAG_H6,       GUMBO_TAG_HEAD,    GUMBO_TAG_HEADER,     GUMBO_TAG_HGROUP,
    GUMBO_TAG_HR,         GUMBO_TAG_HTML,     GUMBO_TAG_IFRAME,  GUMBO_TAG_IMG,        GUMBO_TAG_INPUT,
    GUMBO_TAG_ISINDEX,    GUMBO_TAG_LI,       GUMBO_TAG_LINK,    GUMBO_TAG_LISTING,    GUMBO_TAG_MARQUEE,
    GUMBO_TAG_MENU,       GUMBO_TAG_META,     GUMBO_TAG_NAV,     GUMBO_TAG_NOEMBED,    GUMBO_TAG_NOFRAMES,
    GUMBO_TAG_NOSCRIPT,   GUMBO_TAG_OBJECT,   GUMBO_TAG_OL,      GUMBO_TAG_P,          GUMBO_TAG_PARAM,
    GUMBO_TAG_PLAINTEXT,  GUMBO_TAG_PRE,      GUMBO_TAG_SCRIPT,  GUMBO_TAG_SECTION,    GUMBO_TAG_SELECT,
    GUMBO_TAG_STYLE,      GUMBO_TAG_SUMMARY,  GUMBO_TAG_TABLE,   GUMBO_TAG_TBODY,      GUMBO_TAG_TD,
    GUMBO_TAG_TEXTAREA,   GUMBO_TAG_TFOOT,    GUMBO_TAG_TH,      GUMBO_TAG_THEAD,      GUMBO_TAG_TITLE,
    GUMBO_TAG_TR,         GUMBO_TAG_UL,       GUMBO_TAG_WBR,     GUMBO_TAG_XMP,        GUMBO_TAG_TEMPLATE};
constexpr TagSet mathTextIntegration{GUMBO_TAG_MI, GUMBO_TAG_MO, GUMBO_TAG_MN, GUMBO_TAG_MS, GUMBO_TAG_MTEXT};
constexpr TagSet scopeBoundaryHtml{GUMBO_TAG_APPLET,  GUMBO_TAG_CAPTION, GUMBO_TAG_HTML,
                                   GUMBO_TAG_TABLE,   GUMBO_TAG_TD,      GUMBO_TAG_TH,
                                   GUMBO_TAG_MARQUEE, GUMBO_TAG_OBJECT,  GUMBO_TAG_TEMPLATE};
constexpr TagSet headings{GUMBO_TAG_H1, GUMBO_TAG_H2, GUMBO_TAG_H3, GUMBO_TAG_H4, GUMBO_TAG_H5, GUMBO_TAG_H6};
constexpr TagSet impliedEnd{GUMBO_TAG_DD,       GUMBO_TAG_DT, GUMBO_TAG_LI, GUMBO_TAG_OPTION,
                            GUMBO_TAG_OPTGROUP, GUMBO_TAG_P,  GUMBO_TAG_RP, GUMBO_TAG_RT};
// Start tags that close an open p and open an element.
constexpr TagSet closesParagraph{
    GUMBO_TAG_ADDRESS,    GUMBO_TAG_ARTICLE, GUMBO_TAG_ASIDE,  GUMBO_TAG_BLOCKQUOTE, GUMBO_TAG_CENTER,
    GUMBO_TAG_DETAILS,    GUMBO_TAG_DIR,     GUMBO_TAG_DIV,    GUMBO_TAG_DL,         GUMBO_TAG_FIELDSET,
    GUMBO_TAG_FIGCAPTION, GUMBO_TAG_FIGURE,  GUMBO_TAG_FOOTER, GUMBO_TAG_HEADER,     GUMBO_TAG_HGROUP,
    GUMBO_TAG_MENU,       GUMBO_TAG_NAV,     GUMBO_TAG_OL,     GUMBO_TAG_P,          GUMBO_TAG_SECTION,
    GUMBO_TAG_SUMMARY,    GUMBO_TAG_UL,      GUMBO_TAG_PRE,    GUMBO_TAG_LISTING};
// End tags that close their element when it is in scope.
constexpr TagSet blockEnd{GUMBO_TAG_ADDRESS, GUMBO_TAG_ARTICLE, GUMBO_TAG_ASIDE,    GUMBO_TAG_BLOCKQUOTE,
                          GUMBO_TAG_BUTTON,  GUMBO_TAG_CENTER,  GUMBO_TAG_DETAILS,  GUMBO_TAG_DIR,
                          GUMBO_TAG_DIV,     GUMBO_TAG_DL,      GUMBO_TAG_FIELDSET, GUMBO_TAG_FIGCAPTION,
                          GUMBO_TAG_FIGURE,  GUMBO_TAG_FOOTER,  GUMBO_TAG_HEADER,   GUMBO_TAG_HGROUP,
                          GUMBO_TAG_LISTING, GUMBO_TAG_MENU,    GUMBO_TAG_NAV,      GUMBO_TAG_OL,
                          GUMBO_TAG_PRE,     GUMBO_TAG_SECTION, GUMBO_TAG_SUMMARY,  GUMBO_TAG_UL};
constexpr TagSet formatting{GUMBO_TAG_A,  GUMBO_TAG_B,     GUMBO_TAG_BIG,    GUMBO_TAG_CODE,
                            GUMBO_TAG_EM, GUMBO_TAG_FONT,  GUMBO_TAG_I,      GUMBO_TAG_NOBR,
                            GUMBO_TAG_S,  GUMBO_TAG_SMALL, GUMBO_TAG_STRIKE, GUMBO_TAG_STRONG,
                            GUMBO_TAG_TT, GUMBO_TAG_U};
constexpr TagSet headVoid{GUMBO_TAG_BASE,     GUMBO_TAG_BASEFONT, GUMBO_TAG_BGSOUND,
                          GUMBO_TAG_MENUITEM, GUMBO_TAG_LINK,     GUMBO_TAG_META};
constexpr TagSet voidReconstructing{GUMBO_TAG_AREA,  GUMBO_TAG_BR,     GUMBO_TAG_EMBED, GUMBO_TAG_IMG,
                                    GUMBO_TAG_IMAGE, GUMBO_TAG_KEYGEN, GUMBO_TAG_WBR,   GUMBO_TAG_INPUT};
constexpr TagSet voidPlain{GUMBO_TAG_PARAM, GUMBO_TAG_SOURCE, GUMBO_TAG_TRACK, GUMBO_TAG_HR};
constexpr TagSet tableParts{GUMBO_TAG_CAPTION, GUMBO_TAG_COL,   GUMBO_TAG_COLGROUP,
                            GUMBO_TAG_TBODY,   GUMBO_TAG_TD,    GUMBO_TAG_TFOOT,
                            GUMBO_TAG_TH,      GUMBO_TAG_THEAD, GUMBO_TAG_TR};
constexpr TagSet tableSections{GUMBO_TAG_TBODY, GUMBO_TAG_TFOOT, GUMBO_TAG_THEAD};
constexpr TagSet cells{GUMBO_TAG_TD, GUMBO_TAG_TH};
// Start tags that end foreign content (font only with a color, face or size attribute).
constexpr TagSet breakout{
    GUMBO_TAG_B,      GUMBO_TAG_BIG,    GUMBO_TAG_BLOCKQUOTE, GUMBO_TAG_BODY,  GUMBO_TAG_BR,
    GUMBO_TAG_CENTER, GUMBO_TAG_CODE,   GUMBO_TAG_DD,         GUMBO_TAG_DIV,   GUMBO_TAG_DL,
    GUMBO_TAG_DT,     GUMBO_TAG_EM,     GUMBO_TAG_EMBED,      GUMBO_TAG_H1,    GUMBO_TAG_H2,
    GUMBO_TAG_H3,     GUMBO_TAG_H4,     GUMBO_TAG_H5,         GUMBO_TAG_H6,    GUMBO_TAG_HEAD,
    GUMBO_TAG_HR,     GUMBO_TAG_I,      GUMBO_TAG_IMG,        GUMBO_TAG_LI,    GUMBO_TAG_LISTING,
    GUMBO_TAG_MENU,   GUMBO_TAG_META,   GUMBO_TAG_NOBR,       GUMBO_TAG_OL,    GUMBO_TAG_P,
    GUMBO_TAG_PRE,    GUMBO_TAG_RUBY,   GUMBO_TAG_S,          GUMBO_TAG_SMALL, GUMBO_TAG_SPAN,
    GUMBO_TAG_STRONG, GUMBO_TAG_STRIKE, GUMBO_TAG_SUB,        GUMBO_TAG_SUP,   GUMBO_TAG_TABLE,
    GUMBO_TAG_TT,     GUMBO_TAG_U,      GUMBO_TAG_UL,         GUMBO_TAG_VAR};
// Start tags that a template's contents take as in a document head.
constexpr TagSet headContent{GUMBO_TAG_BASE,     GUMBO_TAG_BASEFONT, GUMBO_TAG_BGSOUND, GUMBO_TAG_LINK,
                             GUMBO_TAG_META,     GUMBO_TAG_NOFRAMES, GUMBO_TAG_SCRIPT,  GUMBO_TAG_STYLE,
                             GUMBO_TAG_TEMPLATE, GUMBO_TAG_TITLE};
// Where clearing the stack back to a table, table body or row context stops.
constexpr TagSet tableContext{GUMBO_TAG_HTML, GUMBO_TAG_TABLE, GUMBO_TAG_TEMPLATE};
constexpr TagSet tableBodyContext{GUMBO_TAG_HTML, GUMBO_TAG_TBODY, GUMBO_TAG_TFOOT, GUMBO_TAG_THEAD,
                                  GUMBO_TAG_TEMPLATE};
constexpr TagSet rowContext{GUMBO_TAG_HTML, GUMBO_TAG_TR, GUMBO_TAG_TEMPLATE};
// Elements whose place on the stack decides the insertion mode.
constexpr TagSet modeElements{GUMBO_TAG_TD,    GUMBO_TAG_TH,     GUMBO_TAG_TR,      GUMBO_TAG_TBODY,
                              GUMBO_TAG_THEAD, GUMBO_TAG_TFOOT,  GUMBO_TAG_CAPTION, GUMBO_TAG_COLGROUP,
                              GUMBO_TAG_TABLE, GUMBO_TAG_SELECT, GUMBO_TAG_TEMPLATE};

enum class Ns : std::uint8_t { html, svg, math };
enum class Mode {
    body,
    table,
    tableBody,
    row,
    cell,
    caption,
    columnGroup,
    select,
    selectInTable,
    templateContents
};
enum class Scope { standard, button, listItem, table, select };
enum class RawText { none, rawText, rcdata, script, plainText };

struct Token {
    std::string_view tagName;
    GumboTag tag = GUMBO_TAG_UNKNOWN;
    std::uint32_t name = 0;      // interned lower-case name when the tag is unknown
    std::string_view attributes; // the raw attribute text, to compare formatting elements
    std::int64_t attributeCount = 0;
    bool selfClosing = false;
    bool fontBreakout = false; // a font start tag with a color, face or size attribute
};

// What became of a token: handled (and how the tokenizer reads on), or to be handled again.
struct Step {
    bool reprocess = false;
    RawText raw = RawText::none;
};
constexpr Step done{};
constexpr Step again{true, RawText::none};

struct Open {
    GumboTag tag;
    Ns ns;
    std::uint32_t name;
    std::uint32_t serial;     // identifies the element in the list of active formatting elements
    bool bodyContent = false; // a template whose contents have started like a body's, not a table's
};

struct Formatting {
    bool marker;
    GumboTag tag;
    std::string_view attributes;
    std::int64_t attributeCount;
    std::uint32_t serial;
};

class TreeModel {
  public:
    TreeModel(const MarkupShape::Limits& limits, bool quirks) : limits_(limits), quirks_(quirks) {
        push(GUMBO_TAG_HTML, Ns::html, 0);
        push(GUMBO_TAG_BODY, Ns::html, 0);
        items_ = 0;
    }

    bool exceeded() const { return exceeded_; }
    int depth() const { return deepest_; }
    std::int64_t items() const { return items_; }
    std::int64_t work() const { return work_; }

    bool inForeignContent() const { return top().ns != Ns::html; }

    // The start tag's effect; the answer says how the tokenizer reads on after it.
    RawText startTag(const Token& token) {
        countTag(token);
        for (int pass = 0; pass < maxPasses && !exceeded_; ++pass) {
            const Step step = htmlRulesFor(token, true) ? startInMode(token) : startInForeign(token);
            if (step.reprocess)
                continue;
            return step.raw;
        }
        return RawText::none;
    }

    void endTag(const Token& token) {
        countTag(token);
        for (int pass = 0; pass < maxPasses && !exceeded_; ++pass) {
            const bool reprocess = htmlRulesFor(token, false) ? endInMode(token) : endInForeign(token);
            if (!reprocess)
                return;
        }
    }

    // A raw-text element (script, style, title, ...) and its end: no lasting change to the stack.
    void rawTextElement() {
        addItems(2);
        noteDepth(stack_.size() + 1);
    }

    void text(bool whitespaceOnly) {
        if (top().ns != Ns::html && !htmlIntegrationForText())
            return;
        switch (mode()) {
        case Mode::select:
        case Mode::selectInTable:
            return;
        case Mode::table:
        case Mode::tableBody:
        case Mode::row:
            if (!whitespaceOnly)
                reconstruct();
            return;
        case Mode::columnGroup:
            if (!whitespaceOnly && top().tag == GUMBO_TAG_COLGROUP) {
                popTo(stack_.size() - 1);
                text(whitespaceOnly);
            }
            return;
        default:
            reconstruct();
        }
    }

    void comment() { addItems(1); }

  private:
    static constexpr int maxPasses = 8; // a token is reprocessed at most a few times

    const Open& top() const { return stack_.back(); }
    bool topIs(GumboTag tag) const { return top().ns == Ns::html && top().tag == tag; }

    // Every tag: one item, a walk of the open elements, and the tokenizer's check of each attribute
    // against the ones before it.
    void countTag(const Token& token) {
        addItems(1);
        addWork(static_cast<std::int64_t>(stack_.size()) +
                token.attributeCount * (token.attributeCount - 1) / 2);
    }

    void addItems(std::int64_t count) {
        items_ += count;
        if (items_ > limits_.items)
            exceeded_ = true;
    }
    void addWork(std::int64_t steps) {
        work_ += steps;
        if (work_ > limits_.work)
            exceeded_ = true;
    }

    // --- The stack of open elements ---

    void push(GumboTag tag, Ns ns, std::uint32_t name) {
        const auto serial = static_cast<std::uint32_t>(alive_.size());
        alive_.push_back(1);
        if (ns == Ns::html && modeElements.contains(tag))
            modeStack_.push_back(stack_.size());
        stack_.push_back({tag, ns, name, serial});
        addItems(1);
        noteDepth(stack_.size());
    }

    // Elements open at once, counting those opened and closed again at once.
    void noteDepth(std::size_t depth) {
        if (static_cast<int>(depth) > deepest_) {
            deepest_ = static_cast<int>(depth);
            if (deepest_ > limits_.depth)
                exceeded_ = true;
        }
    }
    void push(const Token& token, Ns ns) { push(token.tag, ns, token.name); }

    // Pops until `size` elements are left (never the root element).
    void popTo(std::size_t size) {
        size = std::max<std::size_t>(size, 1);
        while (stack_.size() > size) {
            alive_[stack_.back().serial] = 0;
            if (!modeStack_.empty() && modeStack_.back() == stack_.size() - 1)
                modeStack_.pop_back();
            stack_.pop_back();
        }
    }

    // Removes one element from the middle of the stack (never a mode element).
    void removeFromStack(std::size_t index) {
        alive_[stack_[index].serial] = 0;
        stack_.erase(stack_.begin() + static_cast<std::ptrdiff_t>(index));
        for (std::size_t& position : modeStack_)
            if (position > index)
                --position;
    }

    long indexOfSerial(std::uint32_t serial) const {
        for (long i = static_cast<long>(stack_.size()) - 1; i >= 0; --i)
            if (stack_[static_cast<std::size_t>(i)].serial == serial)
                return i;
        return -1;
    }

    static bool standardBoundary(const Open& e) {
        switch (e.ns) {
        case Ns::html:
            return scopeBoundaryHtml.contains(e.tag);
        case Ns::math:
            return mathTextIntegration.contains(e.tag) || e.tag == GUMBO_TAG_ANNOTATION_XML;
        case Ns::svg:
            return e.tag == GUMBO_TAG_FOREIGNOBJECT || e.tag == GUMBO_TAG_DESC || e.tag == GUMBO_TAG_TITLE;
        }
        return false;
    }

    static bool isBoundary(const Open& e, Scope scope) {
        const bool html = e.ns == Ns::html;
        switch (scope) {
        case Scope::table:
            return html &&
                   (e.tag == GUMBO_TAG_HTML || e.tag == GUMBO_TAG_TABLE || e.tag == GUMBO_TAG_TEMPLATE);
        case Scope::select:
            return !(html && (e.tag == GUMBO_TAG_OPTGROUP || e.tag == GUMBO_TAG_OPTION));
        case Scope::button:
            return standardBoundary(e) || (html && e.tag == GUMBO_TAG_BUTTON);
        case Scope::listItem:
            return standardBoundary(e) || (html && (e.tag == GUMBO_TAG_OL || e.tag == GUMBO_TAG_UL));
        case Scope::standard:
            return standardBoundary(e);
        }
        return false;
    }

    static bool isSpecial(const Open& e) {
        switch (e.ns) {
        case Ns::html:
            return specialHtml.contains(e.tag);
        case Ns::math:
            return mathTextIntegration.contains(e.tag) || e.tag == GUMBO_TAG_ANNOTATION_XML;
        case Ns::svg:
            return e.tag == GUMBO_TAG_FOREIGNOBJECT || e.tag == GUMBO_TAG_DESC;
        }
        return false;
    }

    // The index of the topmost open HTML element with one of `tags` when it is in `scope`, else -1.
    long inScope(const TagSet& tags, Scope scope) const {
        for (long i = static_cast<long>(stack_.size()) - 1; i >= 0; --i) {
            const Open& e = stack_[static_cast<std::size_t>(i)];
            if (e.ns == Ns::html && tags.contains(e.tag))
                return i;
            if (isBoundary(e, scope))
                return -1;
        }
        return -1;
    }
    long inScope(GumboTag tag, Scope scope) const {
        for (long i = static_cast<long>(stack_.size()) - 1; i >= 0; --i) {
            const Open& e = stack_[static_cast<std::size_t>(i)];
            if (e.ns == Ns::html && e.tag == tag)
                return i;
            if (isBoundary(e, scope))
                return -1;
        }
        return -1;
    }

    // Pops the element at `index` and everything above it.
    void closeFrom(long index) {
        if (index > 0)
            popTo(static_cast<std::size_t>(index));
    }

    void closeParagraph() { closeFrom(inScope(GUMBO_TAG_P, Scope::button)); }

    void generateImpliedEnds() {
        while (stack_.size() > 1 && top().ns == Ns::html && impliedEnd.contains(top().tag))
            popTo(stack_.size() - 1);
    }

    void clearBackTo(const TagSet& stops) {
        while (stack_.size() > 1 && !(top().ns == Ns::html && stops.contains(top().tag)))
            popTo(stack_.size() - 1);
    }

    // --- The list of active formatting elements ---

    bool alive(std::uint32_t serial) const { return alive_[serial] != 0; }

    void addMarker() { formatting_.push_back({true, GUMBO_TAG_UNKNOWN, {}, 0, 0}); }

    void clearToMarker() {
        while (!formatting_.empty()) {
            const bool marker = formatting_.back().marker;
            formatting_.pop_back();
            if (marker)
                return;
        }
    }

    // Adds the element just pushed; at most three identical entries stay after the last marker.
    void addFormatting(const Token& token) {
        long earliest = -1;
        int identical = 0;
        for (long i = static_cast<long>(formatting_.size()) - 1; i >= 0; --i) {
            const Formatting& entry = formatting_[static_cast<std::size_t>(i)];
            if (entry.marker)
                break;
            if (entry.tag != token.tag)
                continue;
            addWork(1 + entry.attributeCount * token.attributeCount);
            if (entry.attributes == token.attributes) {
                ++identical;
                earliest = i;
            }
        }
        if (identical >= 3)
            formatting_.erase(formatting_.begin() + earliest);
        formatting_.push_back({false, token.tag, token.attributes, token.attributeCount, top().serial});
    }

    // Opens again the formatting elements that were closed without their end tag.
    void reconstruct() {
        if (formatting_.empty())
            return;
        long i = static_cast<long>(formatting_.size()) - 1;
        const auto closed = [this](const Formatting& entry) { return !entry.marker && !alive(entry.serial); };
        if (!closed(formatting_.back()))
            return;
        while (i > 0 && closed(formatting_[static_cast<std::size_t>(i - 1)]))
            --i;
        const auto depth = static_cast<std::int64_t>(stack_.size());
        for (auto j = static_cast<std::size_t>(i); j < formatting_.size(); ++j) {
            Formatting& entry = formatting_[j];
            addWork(depth + entry.attributeCount); // finding it closed, cloning its attributes
            push(entry.tag, Ns::html, 0);
            entry.serial = top().serial;
            if (exceeded_)
                return;
        }
    }

    long lastFormattingWithTag(GumboTag tag) const {
        for (long i = static_cast<long>(formatting_.size()) - 1; i >= 0; --i) {
            const Formatting& entry = formatting_[static_cast<std::size_t>(i)];
            if (entry.marker)
                return -1;
            if (entry.tag == tag)
                return i;
        }
        return -1;
    }

    // The adoption agency, for an end tag of a formatting element (or a new a or nobr). When the element
    // has block-level content the parser moves nodes around without making the stack deeper; the model
    // leaves its stack as it is and counts the clones the parser may make.
    void adoptionAgency(GumboTag tag) {
        for (int round = 0; round < 8 && !exceeded_; ++round) {
            const long entry = lastFormattingWithTag(tag);
            if (entry < 0)
                return;
            const std::uint32_t serial = formatting_[static_cast<std::size_t>(entry)].serial;
            const long index = indexOfSerial(serial);
            addWork(static_cast<std::int64_t>(stack_.size()));
            if (index < 0) {
                formatting_.erase(formatting_.begin() + entry);
                return;
            }
            if (inScope(tag, Scope::standard) < 0)
                return;
            long furthestBlock = -1;
            for (auto i = static_cast<std::size_t>(index); i < stack_.size(); ++i)
                if (isSpecial(stack_[i])) {
                    furthestBlock = static_cast<long>(i);
                    break;
                }
            if (furthestBlock < 0) {
                closeFrom(index);
                formatting_.erase(formatting_.begin() + entry);
                return;
            }
            addItems(4); // the new formatting element and up to three clones
            addWork(4 * static_cast<std::int64_t>(stack_.size()));
        }
    }

    // --- Which rules a token follows ---

    bool htmlIntegrationForText() const {
        const Open& e = top();
        return (e.ns == Ns::math &&
                (mathTextIntegration.contains(e.tag) || e.tag == GUMBO_TAG_ANNOTATION_XML)) ||
               (e.ns == Ns::svg &&
                (e.tag == GUMBO_TAG_FOREIGNOBJECT || e.tag == GUMBO_TAG_DESC || e.tag == GUMBO_TAG_TITLE));
    }

    // True when the HTML insertion modes handle the token, false for the rules of foreign content.
    // (An annotation-xml element counts as an HTML integration point whatever its encoding: the model
    // then keeps elements open that the parser might close.)
    bool htmlRulesFor(const Token& token, bool start) const {
        const Open& e = top();
        if (e.ns == Ns::html)
            return true;
        if (!start)
            return false;
        if (e.ns == Ns::math && mathTextIntegration.contains(e.tag))
            return token.tag != GUMBO_TAG_MGLYPH && token.tag != GUMBO_TAG_MALIGNMARK;
        return htmlIntegrationForText();
    }

    Mode mode() const {
        for (auto it = modeStack_.rbegin(); it != modeStack_.rend(); ++it) {
            switch (stack_[*it].tag) {
            case GUMBO_TAG_TD:
            case GUMBO_TAG_TH:
                return Mode::cell;
            case GUMBO_TAG_TR:
                return Mode::row;
            case GUMBO_TAG_TBODY:
            case GUMBO_TAG_THEAD:
            case GUMBO_TAG_TFOOT:
                return Mode::tableBody;
            case GUMBO_TAG_CAPTION:
                return Mode::caption;
            case GUMBO_TAG_COLGROUP:
                return Mode::columnGroup;
            case GUMBO_TAG_TABLE:
                return Mode::table;
            case GUMBO_TAG_SELECT:
                return std::next(it) != modeStack_.rend() && stack_[*std::next(it)].tag != GUMBO_TAG_TEMPLATE
                           ? Mode::selectInTable
                           : Mode::select;
            case GUMBO_TAG_TEMPLATE:
                return Mode::templateContents;
            default:
                break;
            }
        }
        return Mode::body;
    }

    // --- Start tags ---

    Step startInForeign(const Token& token) {
        if (breakout.contains(token.tag) || token.fontBreakout) {
            do
                popTo(stack_.size() - 1);
            while (stack_.size() > 1 && top().ns != Ns::html && !htmlIntegrationForText());
            return again;
        }
        if (!token.selfClosing)
            push(token, top().ns);
        else
            addItems(1);
        return done;
    }

    Step startInMode(const Token& token) {
        switch (mode()) {
        case Mode::table:
            return startInTable(token);
        case Mode::tableBody:
            return startInTableBody(token);
        case Mode::row:
            return startInRow(token);
        case Mode::cell:
            if (tableParts.contains(token.tag)) {
                const long cell = inScope(cells, Scope::table);
                if (cell < 0)
                    return done;
                closeCell(cell);
                return again;
            }
            return startInBody(token);
        case Mode::caption:
            if (tableParts.contains(token.tag)) {
                const long caption = inScope(GUMBO_TAG_CAPTION, Scope::table);
                if (caption < 0)
                    return done;
                closeFrom(caption);
                clearToMarker();
                return again;
            }
            return startInBody(token);
        case Mode::columnGroup:
            if (token.tag == GUMBO_TAG_COL) {
                addItems(1);
                return done;
            }
            if (!topIs(GUMBO_TAG_COLGROUP))
                return done;
            popTo(stack_.size() - 1);
            return again;
        case Mode::select:
        case Mode::selectInTable:
            return startInSelect(token);
        case Mode::templateContents:
            // Table parts open directly in a template until anything else has been opened in it; from then
            // on its contents follow the rules of a body.
            if (!stack_[modeStack_.back()].bodyContent) {
                if (tableParts.contains(token.tag)) {
                    push(token, Ns::html);
                    if (cells.contains(token.tag))
                        addMarker();
                    return done;
                }
                if (!headContent.contains(token.tag))
                    stack_[modeStack_.back()].bodyContent = true;
            }
            break;
        case Mode::body:
            break;
        }
        return startInBody(token);
    }

    void closeCell(long cell) {
        closeFrom(cell);
        clearToMarker();
    }

    Step startInTable(const Token& token) {
        switch (token.tag) {
        case GUMBO_TAG_CAPTION:
            clearBackTo(tableContext);
            addMarker();
            push(token, Ns::html);
            return done;
        case GUMBO_TAG_COLGROUP:
            clearBackTo(tableContext);
            push(token, Ns::html);
            return done;
        case GUMBO_TAG_COL:
            clearBackTo(tableContext);
            push(GUMBO_TAG_COLGROUP, Ns::html, 0);
            return again;
        case GUMBO_TAG_TBODY:
        case GUMBO_TAG_TFOOT:
        case GUMBO_TAG_THEAD:
            clearBackTo(tableContext);
            push(token, Ns::html);
            return done;
        case GUMBO_TAG_TD:
        case GUMBO_TAG_TH:
        case GUMBO_TAG_TR:
            clearBackTo(tableContext);
            push(GUMBO_TAG_TBODY, Ns::html, 0);
            return again;
        case GUMBO_TAG_TABLE: {
            const long table = inScope(GUMBO_TAG_TABLE, Scope::table);
            if (table < 0)
                return done;
            closeFrom(table);
            return again;
        }
        case GUMBO_TAG_STYLE:
        case GUMBO_TAG_SCRIPT:
            return startInBody(token);
        case GUMBO_TAG_FORM:
            if (!formOpen_) {
                formOpen_ = true;
                formSerial_ = noSerial; // inserted and closed at once
                addItems(1);
            }
            return done;
        default:
            return startInBody(token); // foster-parented, but still pushed
        }
    }

    Step startInTableBody(const Token& token) {
        switch (token.tag) {
        case GUMBO_TAG_TR:
            clearBackTo(tableBodyContext);
            push(token, Ns::html);
            return done;
        case GUMBO_TAG_TD:
        case GUMBO_TAG_TH:
            clearBackTo(tableBodyContext);
            push(GUMBO_TAG_TR, Ns::html, 0);
            return again;
        case GUMBO_TAG_CAPTION:
        case GUMBO_TAG_COL:
        case GUMBO_TAG_COLGROUP:
        case GUMBO_TAG_TBODY:
        case GUMBO_TAG_TFOOT:
        case GUMBO_TAG_THEAD:
            if (inScope(tableSections, Scope::table) < 0)
                return done;
            clearBackTo(tableBodyContext);
            popTo(stack_.size() - 1);
            return again;
        default:
            return startInTable(token);
        }
    }

    Step startInRow(const Token& token) {
        switch (token.tag) {
        case GUMBO_TAG_TD:
        case GUMBO_TAG_TH:
            clearBackTo(rowContext);
            push(token, Ns::html);
            addMarker();
            return done;
        case GUMBO_TAG_CAPTION:
        case GUMBO_TAG_COLGROUP:
        case GUMBO_TAG_TBODY:
        case GUMBO_TAG_TFOOT:
        case GUMBO_TAG_THEAD:
        case GUMBO_TAG_TR:
            if (inScope(GUMBO_TAG_TR, Scope::table) < 0)
                return done;
            clearBackTo(rowContext);
            popTo(stack_.size() - 1);
            return again;
        default:
            return startInTable(token);
        }
    }

    Step startInSelect(const Token& token) {
        switch (token.tag) {
        case GUMBO_TAG_CAPTION:
        case GUMBO_TAG_TABLE:
        case GUMBO_TAG_TBODY:
        case GUMBO_TAG_TFOOT:
        case GUMBO_TAG_THEAD:
        case GUMBO_TAG_TR:
        case GUMBO_TAG_TD:
        case GUMBO_TAG_TH:
            if (mode() != Mode::selectInTable)
                return done;
            closeSelect();
            return again;
        case GUMBO_TAG_OPTION:
            if (topIs(GUMBO_TAG_OPTION))
                popTo(stack_.size() - 1);
            push(token, Ns::html);
            return done;
        case GUMBO_TAG_OPTGROUP:
            if (topIs(GUMBO_TAG_OPTION))
                popTo(stack_.size() - 1);
            if (topIs(GUMBO_TAG_OPTGROUP))
                popTo(stack_.size() - 1);
            push(token, Ns::html);
            return done;
        case GUMBO_TAG_SELECT:
            closeSelect();
            return done;
        case GUMBO_TAG_INPUT:
        case GUMBO_TAG_KEYGEN:
        case GUMBO_TAG_TEXTAREA:
            if (inScope(GUMBO_TAG_SELECT, Scope::select) < 0)
                return done;
            closeSelect();
            return again;
        case GUMBO_TAG_SCRIPT:
        case GUMBO_TAG_TEMPLATE:
            return startInBody(token);
        default:
            return done; // ignored
        }
    }

    void closeSelect() {
        for (long i = static_cast<long>(stack_.size()) - 1; i > 0; --i)
            if (stack_[static_cast<std::size_t>(i)].ns == Ns::html &&
                stack_[static_cast<std::size_t>(i)].tag == GUMBO_TAG_SELECT) {
                closeFrom(i);
                return;
            }
    }

    // Closes an open li (or dd, dt) unless a special element other than address, div and p lies between.
    void closeListItem(bool li) {
        for (long i = static_cast<long>(stack_.size()) - 1; i >= 0; --i) {
            const Open& e = stack_[static_cast<std::size_t>(i)];
            const bool item = e.ns == Ns::html &&
                              (li ? e.tag == GUMBO_TAG_LI : (e.tag == GUMBO_TAG_DD || e.tag == GUMBO_TAG_DT));
            if (item) {
                closeFrom(i);
                return;
            }
            if (isSpecial(e) && !(e.ns == Ns::html && (e.tag == GUMBO_TAG_ADDRESS || e.tag == GUMBO_TAG_DIV ||
                                                       e.tag == GUMBO_TAG_P)))
                return;
        }
    }

    Step startInBody(const Token& token) {
        const GumboTag tag = token.tag;
        if (closesParagraph.contains(tag)) {
            closeParagraph();
            push(token, Ns::html);
            return done;
        }
        if (headings.contains(tag)) {
            closeParagraph();
            if (top().ns == Ns::html && headings.contains(top().tag))
                popTo(stack_.size() - 1);
            push(token, Ns::html);
            return done;
        }
        if (headVoid.contains(tag) || voidPlain.contains(tag)) {
            if (tag == GUMBO_TAG_HR)
                closeParagraph();
            addItems(1);
            return done;
        }
        if (voidReconstructing.contains(tag)) {
            reconstruct();
            addItems(1);
            return done;
        }
        if (formatting.contains(tag)) {
            if (tag == GUMBO_TAG_A && lastFormattingWithTag(GUMBO_TAG_A) >= 0) {
                adoptionAgency(GUMBO_TAG_A);
                const long entry = lastFormattingWithTag(GUMBO_TAG_A);
                if (entry >= 0) {
                    const long index = indexOfSerial(formatting_[static_cast<std::size_t>(entry)].serial);
                    formatting_.erase(formatting_.begin() + entry);
                    if (index > 0)
                        removeFromStack(static_cast<std::size_t>(index));
                }
            }
            reconstruct();
            if (tag == GUMBO_TAG_NOBR && inScope(GUMBO_TAG_NOBR, Scope::standard) >= 0) {
                adoptionAgency(GUMBO_TAG_NOBR);
                reconstruct();
            }
            push(token, Ns::html);
            addFormatting(token);
            return done;
        }
        switch (tag) {
        case GUMBO_TAG_HTML:
        case GUMBO_TAG_BODY:
        case GUMBO_TAG_FRAMESET:
            return done; // merged into the open element or ignored
        case GUMBO_TAG_NOFRAMES:
        case GUMBO_TAG_STYLE:
        case GUMBO_TAG_IFRAME:
        case GUMBO_TAG_NOEMBED:
            return {false, RawText::rawText};
        case GUMBO_TAG_XMP:
            closeParagraph();
            reconstruct();
            return {false, RawText::rawText};
        case GUMBO_TAG_TITLE:
        case GUMBO_TAG_TEXTAREA:
            return {false, RawText::rcdata};
        case GUMBO_TAG_SCRIPT:
            return {false, RawText::script};
        case GUMBO_TAG_FORM:
            if (formOpen_)
                return done;
            closeParagraph();
            push(token, Ns::html);
            formOpen_ = true;
            formSerial_ = top().serial;
            return done;
        case GUMBO_TAG_LI:
            closeListItem(true);
            closeParagraph();
            push(token, Ns::html);
            return done;
        case GUMBO_TAG_DD:
        case GUMBO_TAG_DT:
            closeListItem(false);
            closeParagraph();
            push(token, Ns::html);
            return done;
        case GUMBO_TAG_PLAINTEXT:
            closeParagraph();
            push(token, Ns::html);
            return {false, RawText::plainText};
        case GUMBO_TAG_BUTTON: {
            const long button = inScope(GUMBO_TAG_BUTTON, Scope::standard);
            if (button >= 0) {
                closeFrom(button);
                return again;
            }
            reconstruct();
            push(token, Ns::html);
            return done;
        }
        case GUMBO_TAG_APPLET:
        case GUMBO_TAG_MARQUEE:
        case GUMBO_TAG_OBJECT:
            reconstruct();
            push(token, Ns::html);
            addMarker();
            return done;
        case GUMBO_TAG_TEMPLATE:
            push(token, Ns::html);
            addMarker();
            return done;
        case GUMBO_TAG_TABLE:
            if (!quirks_)
                closeParagraph();
            push(token, Ns::html);
            return done;
        case GUMBO_TAG_ISINDEX:
            if (!formOpen_) {
                closeParagraph();
                addItems(5); // form, hr, label, input, hr
                noteDepth(stack_.size() + 2);
            }
            return done;
        case GUMBO_TAG_SELECT:
            reconstruct();
            push(token, Ns::html);
            return done;
        case GUMBO_TAG_OPTION:
        case GUMBO_TAG_OPTGROUP:
            if (topIs(GUMBO_TAG_OPTION))
                popTo(stack_.size() - 1);
            reconstruct();
            push(token, Ns::html);
            return done;
        case GUMBO_TAG_RP:
        case GUMBO_TAG_RT:
            if (inScope(GUMBO_TAG_RUBY, Scope::standard) >= 0)
                generateImpliedEnds();
            push(token, Ns::html);
            return done;
        case GUMBO_TAG_MATH:
        case GUMBO_TAG_SVG:
            reconstruct();
            if (token.selfClosing)
                addItems(1);
            else
                push(token, tag == GUMBO_TAG_MATH ? Ns::math : Ns::svg);
            return done;
        case GUMBO_TAG_CAPTION:
        case GUMBO_TAG_COL:
        case GUMBO_TAG_COLGROUP:
        case GUMBO_TAG_FRAME:
        case GUMBO_TAG_HEAD:
        case GUMBO_TAG_TBODY:
        case GUMBO_TAG_TD:
        case GUMBO_TAG_TFOOT:
        case GUMBO_TAG_TH:
        case GUMBO_TAG_THEAD:
        case GUMBO_TAG_TR:
            return done; // ignored outside a table
        default:
            reconstruct();
            push(token, Ns::html);
            return done;
        }
    }

    // --- End tags ---

    // Returns true when the token is to be handled again.
    bool endInForeign(const Token& token) {
        for (long i = static_cast<long>(stack_.size()) - 1; i > 0; --i) {
            const Open& e = stack_[static_cast<std::size_t>(i)];
            if (e.ns == Ns::html)
                return endInMode(token);
            if (e.tag == token.tag && e.name == token.name) {
                closeFrom(i);
                return false;
            }
        }
        return false;
    }

    bool endInMode(const Token& token) {
        const GumboTag tag = token.tag;
        if (tag == GUMBO_TAG_TEMPLATE) {
            closeTemplate();
            return false;
        }
        switch (mode()) {
        case Mode::table:
            return endInTable(token);
        case Mode::tableBody:
            if (tableSections.contains(tag)) {
                if (inScope(tag, Scope::table) >= 0)
                    closeTableSection();
                return false;
            }
            if (tag == GUMBO_TAG_TABLE) {
                if (inScope(tableSections, Scope::table) < 0)
                    return false;
                closeTableSection();
                return true;
            }
            if (tableParts.contains(tag) || tag == GUMBO_TAG_BODY || tag == GUMBO_TAG_HTML)
                return false;
            return endInTable(token);
        case Mode::row:
            if (tag == GUMBO_TAG_TR || tag == GUMBO_TAG_TABLE || tableSections.contains(tag)) {
                if (inScope(tag == GUMBO_TAG_TABLE ? GUMBO_TAG_TR : tag, Scope::table) < 0)
                    return false;
                clearBackTo(rowContext);
                popTo(stack_.size() - 1);
                return tag != GUMBO_TAG_TR;
            }
            if (tableParts.contains(tag) || tag == GUMBO_TAG_BODY || tag == GUMBO_TAG_HTML)
                return false;
            return endInTable(token);
        case Mode::cell:
            if (cells.contains(tag)) {
                const long cell = inScope(tag, Scope::table);
                if (cell >= 0)
                    closeCell(cell);
                return false;
            }
            if (tag == GUMBO_TAG_TABLE || tag == GUMBO_TAG_TR || tableSections.contains(tag)) {
                if (inScope(tag, Scope::table) < 0)
                    return false;
                closeCell(inScope(cells, Scope::table));
                return true;
            }
            if (tableParts.contains(tag) || tag == GUMBO_TAG_BODY || tag == GUMBO_TAG_HTML)
                return false;
            return endInBody(token);
        case Mode::caption:
            if (tag == GUMBO_TAG_CAPTION || tag == GUMBO_TAG_TABLE) {
                const long caption = inScope(GUMBO_TAG_CAPTION, Scope::table);
                if (caption < 0)
                    return false;
                closeFrom(caption);
                clearToMarker();
                return tag == GUMBO_TAG_TABLE;
            }
            if (tableParts.contains(tag) || tag == GUMBO_TAG_BODY || tag == GUMBO_TAG_HTML)
                return false;
            return endInBody(token);
        case Mode::columnGroup:
            if (tag == GUMBO_TAG_COL || !topIs(GUMBO_TAG_COLGROUP))
                return false;
            popTo(stack_.size() - 1);
            return tag != GUMBO_TAG_COLGROUP;
        case Mode::select:
        case Mode::selectInTable:
            return endInSelect(token);
        case Mode::templateContents:
        case Mode::body:
            break;
        }
        return endInBody(token);
    }

    // Closes the innermost template with everything open in it.
    void closeTemplate() {
        for (long i = static_cast<long>(stack_.size()) - 1; i > 0; --i) {
            const Open& e = stack_[static_cast<std::size_t>(i)];
            if (e.ns == Ns::html && e.tag == GUMBO_TAG_TEMPLATE) {
                closeFrom(i);
                clearToMarker();
                return;
            }
        }
    }

    void closeTableSection() {
        clearBackTo(tableBodyContext);
        popTo(stack_.size() - 1);
    }

    bool endInTable(const Token& token) {
        if (token.tag == GUMBO_TAG_TABLE) {
            closeFrom(inScope(GUMBO_TAG_TABLE, Scope::table));
            return false;
        }
        if (tableParts.contains(token.tag) || token.tag == GUMBO_TAG_BODY || token.tag == GUMBO_TAG_HTML)
            return false;
        return endInBody(token);
    }

    bool endInSelect(const Token& token) {
        switch (token.tag) {
        case GUMBO_TAG_OPTGROUP:
            if (topIs(GUMBO_TAG_OPTION) && stack_.size() > 2 && stack_[stack_.size() - 2].ns == Ns::html &&
                stack_[stack_.size() - 2].tag == GUMBO_TAG_OPTGROUP)
                popTo(stack_.size() - 1);
            if (topIs(GUMBO_TAG_OPTGROUP))
                popTo(stack_.size() - 1);
            return false;
        case GUMBO_TAG_OPTION:
            if (topIs(GUMBO_TAG_OPTION))
                popTo(stack_.size() - 1);
            return false;
        case GUMBO_TAG_SELECT:
            if (inScope(GUMBO_TAG_SELECT, Scope::select) >= 0)
                closeSelect();
            return false;
        default:
            if (mode() == Mode::selectInTable &&
                (tableParts.contains(token.tag) || token.tag == GUMBO_TAG_TABLE) &&
                inScope(token.tag, Scope::table) >= 0) {
                closeSelect();
                return true;
            }
            return false;
        }
    }

    bool endInBody(const Token& token) {
        const GumboTag tag = token.tag;
        if (blockEnd.contains(tag)) {
            closeFrom(inScope(tag, Scope::standard));
            return false;
        }
        if (headings.contains(tag)) {
            closeFrom(inScope(headings, Scope::standard));
            return false;
        }
        if (formatting.contains(tag)) {
            adoptionAgency(tag);
            return false;
        }
        switch (tag) {
        case GUMBO_TAG_BODY:
        case GUMBO_TAG_HTML:
            return false; // what follows still goes into the body
        case GUMBO_TAG_FORM: {
            const std::uint32_t serial = formSerial_;
            formOpen_ = false;
            formSerial_ = noSerial;
            if (serial == noSerial)
                return false;
            // Only the form element itself is closed, and only when it is in scope.
            for (long i = static_cast<long>(stack_.size()) - 1; i > 0; --i) {
                const Open& e = stack_[static_cast<std::size_t>(i)];
                if (e.serial == serial) {
                    removeFromStack(static_cast<std::size_t>(i));
                    return false;
                }
                if (isBoundary(e, Scope::standard))
                    return false;
            }
            return false;
        }
        case GUMBO_TAG_P: {
            const long p = inScope(GUMBO_TAG_P, Scope::button);
            if (p < 0) {
                reconstruct();
                addItems(1); // an empty p, opened and closed
            } else {
                closeFrom(p);
            }
            return false;
        }
        case GUMBO_TAG_LI:
            closeFrom(inScope(GUMBO_TAG_LI, Scope::listItem));
            return false;
        case GUMBO_TAG_DD:
        case GUMBO_TAG_DT:
            closeFrom(inScope(tag, Scope::standard));
            return false;
        case GUMBO_TAG_APPLET:
        case GUMBO_TAG_MARQUEE:
        case GUMBO_TAG_OBJECT: {
            const long index = inScope(tag, Scope::table);
            if (index >= 0) {
                closeFrom(index);
                clearToMarker();
            }
            return false;
        }
        case GUMBO_TAG_BR:
            reconstruct();
            addItems(1);
            return false;
        default:
            // Closes the nearest open element of that name unless a special element comes first.
            for (long i = static_cast<long>(stack_.size()) - 1; i > 0; --i) {
                const Open& e = stack_[static_cast<std::size_t>(i)];
                if (e.ns == Ns::html && e.tag == tag && e.name == token.name) {
                    closeFrom(i);
                    return false;
                }
                if (isSpecial(e))
                    return false;
            }
            return false;
        }
    }

    static constexpr std::uint32_t noSerial = ~std::uint32_t{0};

    const MarkupShape::Limits limits_;
    const bool quirks_; // quirks mode: a table does not close an open p
    std::vector<Open> stack_;
    std::vector<std::size_t> modeStack_; // stack positions of the mode elements, bottom first
    std::vector<Formatting> formatting_;
    std::vector<std::uint8_t> alive_; // by serial: still on the stack
    bool formOpen_ = false;
    std::uint32_t formSerial_ = noSerial;
    int deepest_ = 0;
    std::int64_t items_ = 0;
    std::int64_t work_ = 0;
    bool exceeded_ = false;
};

// --- The tokenizer's view of the markup ---

constexpr bool isAsciiAlpha(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

constexpr bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r';
}

constexpr char lowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lowerAscii(a[i]) != lowerAscii(b[i]))
            return false;
    return true;
}

bool whitespaceOnly(std::string_view text) {
    for (char c : text)
        if (!isSpace(c))
            return false;
    return true;
}

constexpr std::size_t npos = std::string_view::npos;

class Tokenizer {
  public:
    explicit Tokenizer(std::string_view html) : html_(html) {}

    // Reads a tag whose name starts at `at`; returns the position after its '>' (npos at the end of the
    // input: an unfinished tag is dropped).
    std::size_t readTag(std::size_t at, Token& token) {
        const std::size_t n = html_.size();
        std::size_t p = at;
        while (p < n && !isSpace(html_[p]) && html_[p] != '/' && html_[p] != '>')
            ++p;
        token.tagName = html_.substr(at, p - at);
        token.tag = gumbo_tagn_enum(token.tagName.data(), static_cast<unsigned>(token.tagName.size()));
        token.name = token.tag == GUMBO_TAG_UNKNOWN ? intern(token.tagName) : 0;
        const std::size_t attributesStart = p;
        for (;;) {
            while (p < n && isSpace(html_[p]))
                ++p;
            if (p >= n)
                return npos;
            if (html_[p] == '>') {
                token.attributes = html_.substr(attributesStart, p - attributesStart);
                return p + 1;
            }
            if (html_[p] == '/') {
                ++p;
                if (p < n && html_[p] == '>') {
                    token.selfClosing = true;
                    token.attributes = html_.substr(attributesStart, p - 1 - attributesStart);
                    return p + 1;
                }
                continue;
            }
            // An attribute name (a leading '=' belongs to it), then perhaps a value.
            const std::size_t nameStart = p++;
            while (p < n && !isSpace(html_[p]) && html_[p] != '/' && html_[p] != '>' && html_[p] != '=')
                ++p;
            ++token.attributeCount;
            const std::string_view attribute = html_.substr(nameStart, p - nameStart);
            if (equalsIgnoringAsciiCase(attribute, "color") || equalsIgnoringAsciiCase(attribute, "face") ||
                equalsIgnoringAsciiCase(attribute, "size"))
                token.fontBreakout = token.tag == GUMBO_TAG_FONT;
            while (p < n && isSpace(html_[p]))
                ++p;
            if (p >= n || html_[p] != '=')
                continue;
            ++p;
            while (p < n && isSpace(html_[p]))
                ++p;
            if (p >= n)
                return npos;
            if (html_[p] == '"' || html_[p] == '\'') {
                const std::size_t close = html_.find(html_[p], p + 1);
                if (close == npos)
                    return npos;
                p = close + 1;
            } else {
                while (p < n && !isSpace(html_[p]) && html_[p] != '>')
                    ++p;
            }
        }
    }

    // The start of "</name" followed by a space, '/' or '>' at or after `from`, or npos.
    std::size_t findEndTag(std::size_t from, std::string_view name) const {
        for (std::size_t p = html_.find("</", from); p != npos; p = html_.find("</", p + 2))
            if (isEndTagOf(p, name))
                return p;
        return npos;
    }

    // The start of the end tag that closes a script element whose content starts at `from`, or npos.
    // Follows the tokenizer's script data states: inside "<!--", a "<script" opens a nested part in
    // which "</script>" does not end the element.
    std::size_t findScriptEnd(std::size_t from) const {
        enum class State { data, escaped, doubleEscaped };
        State state = State::data;
        const std::size_t n = html_.size();
        std::size_t p = from;
        while (p < n) {
            const char c = html_[p];
            if (c == '<') {
                if (state != State::doubleEscaped && isEndTagOf(p, "script"))
                    return p;
                if (state == State::data && html_.compare(p, 4, "<!--") == 0) {
                    state = State::escaped;
                    p += 4;
                    // "<!-->" and "<!--->" end the escape at once.
                    if (p < n && html_[p] == '>') {
                        state = State::data;
                        ++p;
                    } else if (html_.compare(p, 2, "->") == 0) {
                        state = State::data;
                        p += 2;
                    }
                    continue;
                }
                if (state == State::escaped && isTagNamed(p + 1, "script")) {
                    state = State::doubleEscaped;
                    p += 7;
                    continue;
                }
                if (state == State::doubleEscaped && html_.compare(p, 2, "</") == 0 &&
                    isTagNamed(p + 2, "script")) {
                    state = State::escaped;
                    p += 8;
                    continue;
                }
            } else if (c == '-' && state != State::data && html_.compare(p, 3, "-->") == 0) {
                state = State::data;
                p += 3;
                continue;
            }
            ++p;
        }
        return npos;
    }

    // The position after a comment that starts with "<!--" at `at` (npos when it runs to the end).
    std::size_t commentEnd(std::size_t at) const {
        std::size_t p = at + 4;
        if (html_.compare(p, 1, ">") == 0)
            return p + 1;
        if (html_.compare(p, 2, "->") == 0)
            return p + 2;
        for (p = html_.find("--", p); p != npos; p = html_.find("--", p)) {
            std::size_t q = p + 2;
            while (q < html_.size() && html_[q] == '-')
                ++q;
            if (html_.compare(q, 1, ">") == 0)
                return q + 1;
            if (html_.compare(q, 2, "!>") == 0)
                return q + 2;
            p = q;
        }
        return npos;
    }

    // Whether the parser reads the page in quirks mode. That depends on the doctype, the first token after
    // white space and comments (none at all, or a byte-order mark first, means quirks); gumbo itself
    // judges the doctype.
    bool quirksMode() const {
        std::size_t p = 0;
        for (;;) {
            while (p < html_.size() && isSpace(html_[p]))
                ++p;
            if (html_.compare(p, 4, "<!--") != 0)
                break;
            p = commentEnd(p);
            if (p == npos)
                return true;
        }
        if (!equalsIgnoringAsciiCase(html_.substr(p, 9), "<!doctype"))
            return true;
        const std::size_t end = html_.find('>', p);
        if (end == npos)
            return true;
        const std::string doctype(html_.substr(p, end + 1 - p));
        GumboOutput* output = gumbo_parse_with_options(&kGumboDefaultOptions, doctype.data(), doctype.size());
        const bool quirks = output->document->v.document.doc_type_quirks_mode == GUMBO_DOCTYPE_QUIRKS;
        gumbo_destroy_output(&kGumboDefaultOptions, output);
        return quirks;
    }

    // The position after the next '>' at or after `from` (npos when there is none).
    std::size_t afterNext(char c, std::size_t from) const {
        const std::size_t p = html_.find(c, from);
        return p == npos ? npos : p + 1;
    }

  private:
    // "</name" at `at`, followed by a space, '/' or '>' (the end of the input does not end it).
    bool isEndTagOf(std::size_t at, std::string_view name) const {
        return html_.compare(at, 2, "</") == 0 && isTagNamed(at + 2, name);
    }

    bool isTagNamed(std::size_t at, std::string_view name) const {
        const std::size_t end = at + name.size();
        if (end >= html_.size() || !equalsIgnoringAsciiCase(html_.substr(at, name.size()), name))
            return false;
        const char next = html_[end];
        return isSpace(next) || next == '/' || next == '>';
    }

    std::uint32_t intern(std::string_view name) {
        std::string lower(name);
        for (char& c : lower)
            c = lowerAscii(c);
        const auto [it, added] =
            names_.try_emplace(std::move(lower), static_cast<std::uint32_t>(names_.size() + 1));
        return it->second;
    }

    std::string_view html_;
    std::unordered_map<std::string, std::uint32_t> names_;
};

} // namespace

MarkupShape MarkupShape::measure(std::string_view html, const Limits& limits) {
    Tokenizer tokenizer(html);
    TreeModel model(limits, tokenizer.quirksMode());
    const std::size_t n = html.size();
    std::size_t p = 0;
    const auto text = [&model, html](std::size_t from, std::size_t to) {
        if (to > from)
            model.text(whitespaceOnly(html.substr(from, to - from)));
    };
    while (p < n && !model.exceeded()) {
        const std::size_t lt = html.find('<', p);
        if (lt == npos) {
            text(p, n);
            break;
        }
        text(p, lt);
        p = lt;
        const char next = lt + 1 < n ? html[lt + 1] : '\0';
        if (isAsciiAlpha(next)) {
            Token token;
            const std::size_t end = tokenizer.readTag(lt + 1, token);
            if (end == npos)
                break;
            p = end;
            const RawText raw = model.startTag(token);
            if (raw == RawText::plainText)
                break;
            if (raw != RawText::none) {
                // The element's text runs to its own end tag; the end tag closes it.
                const std::size_t close = raw == RawText::script ? tokenizer.findScriptEnd(p)
                                                                 : tokenizer.findEndTag(p, token.tagName);
                model.rawTextElement();
                if (close == npos)
                    break;
                Token endToken;
                p = tokenizer.readTag(close + 2, endToken);
                if (p == npos)
                    break;
            }
        } else if (next == '/') {
            const char first = lt + 2 < n ? html[lt + 2] : '\0';
            if (isAsciiAlpha(first)) {
                Token token;
                const std::size_t end = tokenizer.readTag(lt + 2, token);
                if (end == npos)
                    break;
                p = end;
                model.endTag(token);
            } else if (first == '>') {
                p = lt + 3;
            } else if (lt + 2 >= n) {
                text(lt, n);
                break;
            } else {
                model.comment();
                p = tokenizer.afterNext('>', lt + 2);
            }
        } else if (next == '!') {
            if (html.compare(lt, 4, "<!--") == 0) {
                p = tokenizer.commentEnd(lt);
            } else if (html.compare(lt, 9, "<![CDATA[") == 0 && model.inForeignContent()) {
                const std::size_t close = html.find("]]>", lt + 9);
                text(lt + 9, close == npos ? n : close);
                p = close == npos ? npos : close + 3;
            } else {
                p = tokenizer.afterNext('>', lt + 2);
            }
            model.comment();
        } else if (next == '?') {
            model.comment();
            p = tokenizer.afterNext('>', lt + 2);
        } else {
            text(lt, lt + 1); // a '<' that starts no tag is text
            p = lt + 1;
        }
    }
    return MarkupShape(model.depth(), model.items(), model.work(), !model.exceeded());
}

} // namespace halcyra
