// How the model of the tree builder takes a start tag: in foreign content, and in each insertion mode
// (body, table, table body, row, cell, caption, column group, select, template contents).

#include "reader_extraction/markup_tree_model.h"

namespace halcyra::markup {

// Takes a start tag while the current element is svg or math content. Either the tag belongs to
// HTML and the foreign elements are closed around it, or it becomes one more foreign element.
// After closing, the same tag is handed back to be taken under the rules that the shortened stack
// now gives.
Step TreeModel::startInForeign(const Token& token) {
    // With html, body, svg and g open, a div pops g and then svg, and stops because body is an
    // html element. The first pop is unconditional, the later ones stop at an html element or a
    // text integration point, and the root always stays.
    if (breakout.contains(token.tag) || token.fontBreakout) {
        do
            popTo(stack_.size() - 1);
        while (stack_.size() > 1 && top().ns != Ns::html && !htmlIntegrationForText());
        return again;
    }
    // A trailing slash counts only for foreign elements: the element is created but never open, so
    // it adds an item and no depth. Otherwise the new element inherits the namespace of its
    // parent.
    if (!token.selfClosing)
        push(token, top().ns);
    else
        addItems(1);
    return done;
}

// Picks the rules by the mode that the open elements give. Table parts seen inside a cell, caption
// or column group first close that element and return again, so one tag can pass through several
// modes before it is pushed or dropped.
Step TreeModel::startInMode(const Token& token) {
    switch (mode()) {
    case Mode::table:
        return startInTable(token);
    case Mode::tableBody:
        return startInTableBody(token);
    case Mode::row:
        return startInRow(token);
    case Mode::cell:
        // With table, tbody, tr and td open, a new tr first closes the td here, then the old tr in
        // startInRow, and is pushed at last by startInTableBody. A nested table is not a table
        // part and so goes on to startInBody, inside the cell.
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
            // The caption's start put a marker into the formatting list. Clearing to it keeps
            // formatting opened in the caption from being reopened in the table.
            closeFrom(caption);
            clearToMarker();
            return again;
        }
        return startInBody(token);
    case Mode::columnGroup:
        // A col is void: it counts as an item and leaves the colgroup on top, ready for the next
        // col.
        if (token.tag == GUMBO_TAG_COL) {
            addItems(1);
            return done;
        }
        // Any other tag ends the column group and is taken again by the mode below it. If
        // something else is on top there is no group to pop, and the tag is dropped.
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
                // Cells get their marker here too, because this path does not go through
                // startInRow.
                if (cells.contains(token.tag))
                    addMarker();
                return done;
            }
            // The flag sits on the template's own stack entry, so nested templates do not disturb
            // each other. After a style, a tr still opens directly; after a div, the flag is set
            // and a later tr falls through to startInBody, which ignores it.
            if (!headContent.contains(token.tag))
                stack_[modeStack_.back()].bodyContent = true;
        }
        break;
    case Mode::body:
        break;
    }
    return startInBody(token);
}

// Closes the cell and whatever is open inside it, then drops the formatting entries made since the
// cell's marker, so that a b left open in one cell does not continue in the next.
void TreeModel::closeCell(long cell) {
    closeFrom(cell);
    clearToMarker();
}

// Opens the parts of a table, supplying parents that the markup leaves out. Each part first clears
// the stack back to the table, so that it becomes the table's child and not a child of stray
// content.
Step TreeModel::startInTable(const Token& token) {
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
        // A td straight inside a table gets a tbody here, then a tr in startInTableBody, and is
        // pushed in startInRow: one tag, three more open elements.
        clearBackTo(tableContext);
        push(GUMBO_TAG_TBODY, Ns::html, 0);
        return again;
    case GUMBO_TAG_TABLE: {
        // A table directly inside a table, outside any cell, ends the open one and is then taken
        // again, so the two do not nest.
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
        // The form never reaches the stack, so no serial can stand for it, but formOpen_ stays set
        // and further form tags are ignored while it is.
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

// Opens rows in a table section and supplies a missing tr for a bare cell. Tags it does not know
// fall back to startInTable.
Step TreeModel::startInTableBody(const Token& token) {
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
        // A following section or caption ends the current section. Clearing stops at the section
        // itself, which is why one more pop is needed before the tag is taken again in table mode.
        if (inScope(tableSections, Scope::table) < 0)
            return done;
        clearBackTo(tableBodyContext);
        popTo(stack_.size() - 1);
        return again;
    default:
        return startInTable(token);
    }
}

// Opens cells, each with a marker that closeCell later clears to. A new row or section closes the
// tr and goes back to the mode outside it; everything else falls back to startInTable.
Step TreeModel::startInRow(const Token& token) {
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

// Only a few tags have an effect inside a select; the rest are dropped, so markup in a select adds
// no depth.
Step TreeModel::startInSelect(const Token& token) {
    switch (token.tag) {
    case GUMBO_TAG_CAPTION:
    case GUMBO_TAG_TABLE:
    case GUMBO_TAG_TBODY:
    case GUMBO_TAG_TFOOT:
    case GUMBO_TAG_THEAD:
    case GUMBO_TAG_TR:
    case GUMBO_TAG_TD:
    case GUMBO_TAG_TH:
        // A table part ends the select only when the select stands in a table; elsewhere it is
        // ignored.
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
        // The option has to go first: with select, optgroup and option open, the optgroup is on
        // top only once the option is popped. Checked the other way round, the new group would
        // nest in the old one.
        if (topIs(GUMBO_TAG_OPTION))
            popTo(stack_.size() - 1);
        if (topIs(GUMBO_TAG_OPTGROUP))
            popTo(stack_.size() - 1);
        push(token, Ns::html);
        return done;
    // A second select start tag acts as an end tag: it closes the open select and opens none.
    case GUMBO_TAG_SELECT:
        closeSelect();
        return done;
    case GUMBO_TAG_INPUT:
    case GUMBO_TAG_KEYGEN:
    case GUMBO_TAG_TEXTAREA:
        // These controls cannot stand in a select, so they close it and are then taken by the mode
        // outside.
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

// Closes the innermost html select together with its contents. The search ends before index 0, so
// the root is never closed, and without a select nothing happens.
void TreeModel::closeSelect() {
    for (long i = static_cast<long>(stack_.size()) - 1; i > 0; --i)
        if (stack_[static_cast<std::size_t>(i)].ns == Ns::html &&
            stack_[static_cast<std::size_t>(i)].tag == GUMBO_TAG_SELECT) {
            closeFrom(i);
            return;
        }
}

// Closes an open li (or dd, dt) unless a special element other than address, div and p lies between.
void TreeModel::closeListItem(bool li) {
    for (long i = static_cast<long>(stack_.size()) - 1; i >= 0; --i) {
        const Open& e = stack_[static_cast<std::size_t>(i)];
        // The item test must come before the special test, because li, dd and dt are special
        // themselves. In li, div, a new li passes over the div and closes the first li; in li, ul,
        // it stops at the ul and nests.
        const bool item = e.ns == Ns::html &&
                          (li ? e.tag == GUMBO_TAG_LI : (e.tag == GUMBO_TAG_DD || e.tag == GUMBO_TAG_DT));
        if (item) {
            closeFrom(i);
            return;
        }
        if (isSpecial(e) && !(e.ns == Ns::html &&
                              (e.tag == GUMBO_TAG_ADDRESS || e.tag == GUMBO_TAG_DIV || e.tag == GUMBO_TAG_P)))
            return;
    }
}

// Takes a start tag under the body rules, which the other modes fall back on. Families of tags
// with a common rule are settled by set lookups first, single tags by the switch. The result says
// whether to take the tag again or how the tokenizer reads on.
Step TreeModel::startInBody(const Token& token) {
    const GumboTag tag = token.tag;
    if (closesParagraph.contains(tag)) {
        closeParagraph();
        push(token, Ns::html);
        return done;
    }
    if (headings.contains(tag)) {
        closeParagraph();
        // Only a heading on top is closed: h2 after an open h1 becomes its sibling, but with a
        // span open between them it nests.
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
        // Open formatting elements must be recreated before the void element, which becomes their
        // child. The void tags handled above do without this.
        reconstruct();
        addItems(1);
        return done;
    }
    if (formatting.contains(tag)) {
        if (tag == GUMBO_TAG_A && lastFormattingWithTag(GUMBO_TAG_A) >= 0) {
            adoptionAgency(GUMBO_TAG_A);
            const long entry = lastFormattingWithTag(GUMBO_TAG_A);
            if (entry >= 0) {
                // The adoption agency may leave the old link in the list or on the stack, so the
                // rest is removed by hand. The serial has to be read before the entry is erased,
                // and index 0, the root, is never removed.
                const long index = indexOfSerial(formatting_[static_cast<std::size_t>(entry)].serial);
                formatting_.erase(formatting_.begin() + entry);
                if (index > 0)
                    removeFromStack(static_cast<std::size_t>(index));
            }
        }
        reconstruct();
        // Checked after reconstruct(), which may itself have reopened a nobr. The agency can close
        // other formatting elements too, hence the second call.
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
        // Forms do not nest: while one is open, a further form tag changes nothing.
        if (formOpen_)
            return done;
        closeParagraph();
        push(token, Ns::html);
        formOpen_ = true;
        // The serial names this very element, so it can be told apart later from whatever lies
        // above it.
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
            // Buttons do not nest. On the second pass no button is in scope any more, and the tag
            // is pushed.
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
        // The marker keeps formatting from outside from being reopened within the element.
        addMarker();
        return done;
    case GUMBO_TAG_TEMPLATE:
        push(token, Ns::html);
        addMarker();
        return done;
    case GUMBO_TAG_TABLE:
        // In quirks mode an open p stays open and the table nests in it, one level deeper than
        // otherwise.
        if (!quirks_)
            closeParagraph();
        push(token, Ns::html);
        return done;
    case GUMBO_TAG_ISINDEX:
        if (!formOpen_) {
            closeParagraph();
            addItems(5); // form, hr, label, input, hr
            // None of these elements stays open, so the depth they reach is noted without pushing
            // them.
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
        // Closes a preceding rt or rp whose end tag was left out, so that annotations become
        // siblings.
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
        // Inline and unknown elements close nothing, so each one left open adds a level.
        reconstruct();
        push(token, Ns::html);
        return done;
    }
}

} // namespace halcyra::markup
