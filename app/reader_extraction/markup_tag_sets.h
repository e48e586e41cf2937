/*
 * Builds one constant table of flags for each group of elements that the parsing rules treat
 * alike, so that a handler can branch on a whole family at once. Handlers ask with the tag of a
 * token or of an open element. The tables know only tag numbers and no namespaces, so a test of an
 * open element has to compare its namespace as well. Sets may overlap: hr is in voidPlain and in
 * breakout, and which one counts depends on whether the tag arrives in html or in foreign content.
 * Nothing changes after construction.
 */
#pragma once

// The sets of HTML elements that the tree builder's rules name (by gumbo's tag numbers), as the markup
// shape's model of the tree builder looks them up: one table lookup per question.

#include <gumbo.h>

#include <array>
#include <cstddef>
#include <initializer_list>

namespace halcyra::markup {

// A set of tags as one flag per gumbo tag number, so a lookup costs the same however many tags are
// listed.
class TagSet {
  public:
    // Listing a tag twice does no harm. For a constexpr set, a number beyond the table stops the
    // compilation.
    constexpr TagSet(std::initializer_list<GumboTag> tags) {
        for (GumboTag tag : tags)
            members_[static_cast<std::size_t>(tag)] = true;
    }
    // There is no range check: the tag must lie between 0 and GUMBO_TAG_LAST. GUMBO_TAG_UNKNOWN
    // has a place in the table but is listed in no set, so unknown elements belong to none.
    constexpr bool contains(GumboTag tag) const { return members_[static_cast<std::size_t>(tag)]; }

  private:
    // One larger than GUMBO_TAG_LAST, so that this number is a valid index too. The braces set
    // every flag to false before the constructor marks its tags.
    std::array<bool, GUMBO_TAG_LAST + 1> members_{};
};

// The "special" HTML elements: an end tag of another name stops at them.
inline constexpr TagSet specialHtml{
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
// MathML elements whose contents follow the html rules for text and most tags. The names mean this
// only in the math namespace.
inline constexpr TagSet mathTextIntegration{GUMBO_TAG_MI, GUMBO_TAG_MO, GUMBO_TAG_MN, GUMBO_TAG_MS,
                                            GUMBO_TAG_MTEXT};
// Elements that end a search for an open element in scope. A button in a td does not find a button
// outside the table, because the td bounds the search, and so it opens inside instead of closing
// the outer one.
inline constexpr TagSet scopeBoundaryHtml{GUMBO_TAG_APPLET,  GUMBO_TAG_CAPTION, GUMBO_TAG_HTML,
                                          GUMBO_TAG_TABLE,   GUMBO_TAG_TD,      GUMBO_TAG_TH,
                                          GUMBO_TAG_MARQUEE, GUMBO_TAG_OBJECT,  GUMBO_TAG_TEMPLATE};
// startInBody asks this set twice, for the new tag and for the element on top, so any heading
// level closes any other.
inline constexpr TagSet headings{GUMBO_TAG_H1, GUMBO_TAG_H2, GUMBO_TAG_H3,
                                 GUMBO_TAG_H4, GUMBO_TAG_H5, GUMBO_TAG_H6};
// Elements whose end tag may be left out. With ruby and rt open, a second rt closes the first
// through this set.
inline constexpr TagSet impliedEnd{GUMBO_TAG_DD,       GUMBO_TAG_DT, GUMBO_TAG_LI, GUMBO_TAG_OPTION,
                                   GUMBO_TAG_OPTGROUP, GUMBO_TAG_P,  GUMBO_TAG_RP, GUMBO_TAG_RT};
// Start tags that close an open p and open an element.
inline constexpr TagSet closesParagraph{
    GUMBO_TAG_ADDRESS,    GUMBO_TAG_ARTICLE, GUMBO_TAG_ASIDE,  GUMBO_TAG_BLOCKQUOTE, GUMBO_TAG_CENTER,
    GUMBO_TAG_DETAILS,    GUMBO_TAG_DIR,     GUMBO_TAG_DIV,    GUMBO_TAG_DL,         GUMBO_TAG_FIELDSET,
    GUMBO_TAG_FIGCAPTION, GUMBO_TAG_FIGURE,  GUMBO_TAG_FOOTER, GUMBO_TAG_HEADER,     GUMBO_TAG_HGROUP,
    GUMBO_TAG_MENU,       GUMBO_TAG_NAV,     GUMBO_TAG_OL,     GUMBO_TAG_P,          GUMBO_TAG_SECTION,
    GUMBO_TAG_SUMMARY,    GUMBO_TAG_UL,      GUMBO_TAG_PRE,    GUMBO_TAG_LISTING};
// End tags that close their element when it is in scope.
inline constexpr TagSet blockEnd{
    GUMBO_TAG_ADDRESS,  GUMBO_TAG_ARTICLE,    GUMBO_TAG_ASIDE,   GUMBO_TAG_BLOCKQUOTE, GUMBO_TAG_BUTTON,
    GUMBO_TAG_CENTER,   GUMBO_TAG_DETAILS,    GUMBO_TAG_DIR,     GUMBO_TAG_DIV,        GUMBO_TAG_DL,
    GUMBO_TAG_FIELDSET, GUMBO_TAG_FIGCAPTION, GUMBO_TAG_FIGURE,  GUMBO_TAG_FOOTER,     GUMBO_TAG_HEADER,
    GUMBO_TAG_HGROUP,   GUMBO_TAG_LISTING,    GUMBO_TAG_MENU,    GUMBO_TAG_NAV,        GUMBO_TAG_OL,
    GUMBO_TAG_PRE,      GUMBO_TAG_SECTION,    GUMBO_TAG_SUMMARY, GUMBO_TAG_UL};
// Elements that go on the formatting list as well as on the stack. One left open at the end of a
// paragraph is created again in the next, so a single tag can cost many items.
inline constexpr TagSet formatting{GUMBO_TAG_A,  GUMBO_TAG_B,     GUMBO_TAG_BIG,    GUMBO_TAG_CODE,
                                   GUMBO_TAG_EM, GUMBO_TAG_FONT,  GUMBO_TAG_I,      GUMBO_TAG_NOBR,
                                   GUMBO_TAG_S,  GUMBO_TAG_SMALL, GUMBO_TAG_STRIKE, GUMBO_TAG_STRONG,
                                   GUMBO_TAG_TT, GUMBO_TAG_U};
// Void elements that startInBody counts without touching the formatting list or the stack.
inline constexpr TagSet headVoid{GUMBO_TAG_BASE,     GUMBO_TAG_BASEFONT, GUMBO_TAG_BGSOUND,
                                 GUMBO_TAG_MENUITEM, GUMBO_TAG_LINK,     GUMBO_TAG_META};
// Void elements that count as content, so open formatting is reopened around them first.
// GUMBO_TAG_IMAGE is here because HTML takes an image tag as img.
inline constexpr TagSet voidReconstructing{GUMBO_TAG_AREA, GUMBO_TAG_BR,    GUMBO_TAG_EMBED,
                                           GUMBO_TAG_IMG,  GUMBO_TAG_IMAGE, GUMBO_TAG_KEYGEN,
                                           GUMBO_TAG_WBR,  GUMBO_TAG_INPUT};
// Void elements that need no reconstruction. Only hr also closes an open p, which startInBody
// checks by itself.
inline constexpr TagSet voidPlain{GUMBO_TAG_PARAM, GUMBO_TAG_SOURCE, GUMBO_TAG_TRACK, GUMBO_TAG_HR};
// Tags that end an open cell or caption. The table tag is left out, since a table inside a cell
// nests there; with it in the set, startInMode would close the cell instead.
inline constexpr TagSet tableParts{GUMBO_TAG_CAPTION, GUMBO_TAG_COL,   GUMBO_TAG_COLGROUP,
                                   GUMBO_TAG_TBODY,   GUMBO_TAG_TD,    GUMBO_TAG_TFOOT,
                                   GUMBO_TAG_TH,      GUMBO_TAG_THEAD, GUMBO_TAG_TR};
// Passed to inScope() as a whole, so that whichever section is open is found.
inline constexpr TagSet tableSections{GUMBO_TAG_TBODY, GUMBO_TAG_TFOOT, GUMBO_TAG_THEAD};
// An open td or th of either name is closed by the next table part. Both get a marker when they
// open, and closeCell relies on it.
inline constexpr TagSet cells{GUMBO_TAG_TD, GUMBO_TAG_TH};
// Start tags that end foreign content (font only with a color, face or size attribute).
inline constexpr TagSet breakout{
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
inline constexpr TagSet headContent{
    GUMBO_TAG_BASE,     GUMBO_TAG_BASEFONT, GUMBO_TAG_BGSOUND, GUMBO_TAG_LINK,     GUMBO_TAG_META,
    GUMBO_TAG_NOFRAMES, GUMBO_TAG_SCRIPT,   GUMBO_TAG_STYLE,   GUMBO_TAG_TEMPLATE, GUMBO_TAG_TITLE};
// Where clearing the stack back to a table, table body or row context stops.
inline constexpr TagSet tableContext{GUMBO_TAG_HTML, GUMBO_TAG_TABLE, GUMBO_TAG_TEMPLATE};
// All three contexts hold html and template, so clearing never runs past the root or out of a
// template. The sections stand here in place of the table: stray content goes, the section stays.
inline constexpr TagSet tableBodyContext{GUMBO_TAG_HTML, GUMBO_TAG_TBODY, GUMBO_TAG_TFOOT, GUMBO_TAG_THEAD,
                                         GUMBO_TAG_TEMPLATE};
// Holds neither table nor sections, so without an open tr, clearing would run on through the table
// to a template or the root. startInRow therefore looks for a tr in scope before it closes a row.
inline constexpr TagSet rowContext{GUMBO_TAG_HTML, GUMBO_TAG_TR, GUMBO_TAG_TEMPLATE};
// Elements whose place on the stack decides the insertion mode.
inline constexpr TagSet modeElements{GUMBO_TAG_TD,    GUMBO_TAG_TH,     GUMBO_TAG_TR,      GUMBO_TAG_TBODY,
                                     GUMBO_TAG_THEAD, GUMBO_TAG_TFOOT,  GUMBO_TAG_CAPTION, GUMBO_TAG_COLGROUP,
                                     GUMBO_TAG_TABLE, GUMBO_TAG_SELECT, GUMBO_TAG_TEMPLATE};

} // namespace halcyra::markup
