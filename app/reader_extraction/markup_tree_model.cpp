// The model of the tree builder: tokens in, text, and which rules (insertion mode or foreign content)
// a token follows. See markup_tree_model.h.

#include "reader_extraction/markup_tree_model.h"

#include "reader_extraction/markup_tokenizer.h"

#include <iterator>

namespace halcyra::markup {

TreeModel::TreeModel(const MarkupShape::Limits& limits, bool quirks) : limits_(limits), quirks_(quirks) {
    // top() reads the last entry of the stack, so the model starts with the two elements that are
    // open even when the markup has no tags for them.
    push(GUMBO_TAG_HTML, Ns::html, 0);
    push(GUMBO_TAG_BODY, Ns::html, 0);
    // The item count starts over here, so html and body are left out of items(); the depth and
    // work counters are not reset.
    items_ = 0;
}

RawText TreeModel::startTag(const Token& token) {
    countTag(token);
    // The rules are chosen anew on each pass, because a pass that asks for reprocessing may have
    // changed the open elements and with them the mode. A token that is still unsettled after
    // maxPasses, or once a limit is passed, is dropped.
    for (int pass = 0; pass < maxPasses && !exceeded_; ++pass) {
        const Step step = htmlRulesFor(token, true) ? startInMode(token) : startInForeign(token);
        if (step.reprocess)
            continue;
        return step.raw;
    }
    return RawText::none;
}

void TreeModel::endTag(const Token& token) {
    countTag(token);
    for (int pass = 0; pass < maxPasses && !exceeded_; ++pass) {
        const bool reprocess = htmlRulesFor(token, false) ? endInMode(token) : endInForeign(token);
        if (!reprocess)
            return;
    }
}

void TreeModel::rawTextElement() {
    addItems(2);
    // The element is never pushed, so its own level is added by hand: with html, body and one div
    // open, the depth noted is 4.
    noteDepth(stack_.size() + 1);
}

void TreeModel::text(std::string_view content) {
    // Text directly inside foreign content follows no insertion mode and so reopens no formatting
    // elements.
    if (top().ns != Ns::html && !htmlIntegrationForText())
        return;
    switch (mode()) {
    case Mode::select:
    case Mode::selectInTable:
        return;
    case Mode::table:
    case Mode::tableBody:
    case Mode::row:
        // White space stays inside the table and leaves formatting alone; any other text is moved
        // out of the table by the parser, which first reopens the formatting elements.
        if (!whitespaceOnly(content))
            reconstruct();
        return;
    case Mode::columnGroup:
        // Text other than white space ends the colgroup and is then handled again in the mode
        // below it: for "x" in an open colgroup of a table, the second call sees Mode::table and
        // reconstructs.
        if (top().tag == GUMBO_TAG_COLGROUP && !whitespaceOnly(content)) {
            popTo(stack_.size() - 1);
            text(content);
        }
        return;
    default:
        reconstruct();
    }
}

bool TreeModel::htmlIntegrationForText() const {
    const Open& e = top();
    return (e.ns == Ns::math && (mathTextIntegration.contains(e.tag) || e.tag == GUMBO_TAG_ANNOTATION_XML)) ||
           (e.ns == Ns::svg &&
            (e.tag == GUMBO_TAG_FOREIGNOBJECT || e.tag == GUMBO_TAG_DESC || e.tag == GUMBO_TAG_TITLE));
}

// True when the HTML insertion modes handle the token, false for the rules of foreign content.
// (An annotation-xml element counts as an HTML integration point whatever its encoding: the model
// then keeps elements open that the parser might close.)
bool TreeModel::htmlRulesFor(const Token& token, bool start) const {
    const Open& e = top();
    if (e.ns == Ns::html)
        return true;
    // An end tag starts with the foreign rules whenever the top element is foreign, even at an
    // integration point.
    if (!start)
        return false;
    // These two tags stay MathML inside a MathML text element; every other start tag there is read
    // as HTML.
    if (e.ns == Ns::math && mathTextIntegration.contains(e.tag))
        return token.tag != GUMBO_TAG_MGLYPH && token.tag != GUMBO_TAG_MALIGNMARK;
    return htmlIntegrationForText();
}

// The mode is worked out from the open elements instead of being stored, so it cannot fall out of
// step with the stack. The innermost mode element decides: with table, tbody, tr and td open it is
// cell, and once the td is gone it is row.
Mode TreeModel::mode() const {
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
            // The mode element just below the select decides: a select in a td gives
            // selectInTable, while one with a template or nothing below it gives select.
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

} // namespace halcyra::markup
