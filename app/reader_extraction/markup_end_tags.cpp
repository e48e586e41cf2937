// How the model of the tree builder takes an end tag: in foreign content, and in each insertion mode.

#include "reader_extraction/markup_tree_model.h"

namespace halcyra::markup {

// Looks down from the top for a foreign element the tag matches. Reaching an HTML element first
// means the tag is a matter for the insertion mode instead. Index 0, the root, is never closed.
bool TreeModel::endInForeign(const Token& token) {
    for (long i = static_cast<long>(stack_.size()) - 1; i > 0; --i) {
        const Open& e = stack_[static_cast<std::size_t>(i)];
        if (e.ns == Ns::html)
            return endInMode(token);
        // Unknown elements share one tag value, so the name has to match as well.
        if (e.tag == token.tag && e.name == token.name) {
            closeFrom(i);
            return false;
        }
    }
    return false;
}

// Applies an end tag by the rules of the current mode. A true result means that only an inner part
// was closed and the tag still has work to do in the mode that is then current; false means it is
// used up or ignored. A template end tag is taken first because it acts alike in every mode.
bool TreeModel::endInMode(const Token& token) {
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
            // For a table end tag inside a tbody, this pass closes only the tbody; the true result
            // leaves the table to the next pass.
            closeTableSection();
            return true;
        }
        if (tableParts.contains(tag) || tag == GUMBO_TAG_BODY || tag == GUMBO_TAG_HTML)
            return false;
        return endInTable(token);
    case Mode::row:
        if (tag == GUMBO_TAG_TR || tag == GUMBO_TAG_TABLE || tableSections.contains(tag)) {
            // A table end tag needs an open row here, so tr is looked up in its place; the other
            // tags are looked up themselves.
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
            // The scope test above was for the tag, but what must be closed first is the cell,
            // whichever of the cell tags opened it.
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
            // Drops the formatting entries back to the last marker, so that formatting opened in
            // the caption is not reopened after it.
            clearToMarker();
            return tag == GUMBO_TAG_TABLE;
        }
        if (tableParts.contains(tag) || tag == GUMBO_TAG_BODY || tag == GUMBO_TAG_HTML)
            return false;
        return endInBody(token);
    case Mode::columnGroup:
        // A col end tag is ignored. Others close the colgroup, and all but its own end tag are
        // then handled again.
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
void TreeModel::closeTemplate() {
    // Without an open template nothing happens, and the formatting list keeps its markers.
    for (long i = static_cast<long>(stack_.size()) - 1; i > 0; --i) {
        const Open& e = stack_[static_cast<std::size_t>(i)];
        if (e.ns == Ns::html && e.tag == GUMBO_TAG_TEMPLATE) {
            closeFrom(i);
            clearToMarker();
            return;
        }
    }
}

void TreeModel::closeTableSection() {
    clearBackTo(tableBodyContext);
    popTo(stack_.size() - 1);
}

bool TreeModel::endInTable(const Token& token) {
    if (token.tag == GUMBO_TAG_TABLE) {
        // A stray end tag gives -1 here, which closeFrom ignores; the calls in endInBody rely on
        // this too.
        closeFrom(inScope(GUMBO_TAG_TABLE, Scope::table));
        return false;
    }
    if (tableParts.contains(token.tag) || token.tag == GUMBO_TAG_BODY || token.tag == GUMBO_TAG_HTML)
        return false;
    return endInBody(token);
}

bool TreeModel::endInSelect(const Token& token) {
    switch (token.tag) {
    case GUMBO_TAG_OPTGROUP:
        // An option directly inside an optgroup goes first, so that the optgroup is on top for the
        // next test: html, body, select, optgroup, option shrinks from five entries to four, then
        // three.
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
        // A table end tag inside a select ends the select only if the element it names is open in
        // table scope. It is then handled again, outside the select.
        if (mode() == Mode::selectInTable &&
            (tableParts.contains(token.tag) || token.tag == GUMBO_TAG_TABLE) &&
            inScope(token.tag, Scope::table) >= 0) {
            closeSelect();
            return true;
        }
        return false;
    }
}

bool TreeModel::endInBody(const Token& token) {
    const GumboTag tag = token.tag;
    if (blockEnd.contains(tag)) {
        closeFrom(inScope(tag, Scope::standard));
        return false;
    }
    if (headings.contains(tag)) {
        // The lookup takes the whole set, so an h3 end tag closes an open h2.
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
        // The serial is copied before the form state is reset, because the reset happens whether
        // or not the form turns out to be in scope.
        const std::uint32_t serial = formSerial_;
        formOpen_ = false;
        formSerial_ = noSerial;
        if (serial == noSerial)
            return false;
        // Only the form element itself is closed, and only when it is in scope.
        for (long i = static_cast<long>(stack_.size()) - 1; i > 0; --i) {
            const Open& e = stack_[static_cast<std::size_t>(i)];
            if (e.serial == serial) {
                // Elements opened inside the form stay open: html, body, form, div becomes html,
                // body, div.
                removeFromStack(static_cast<std::size_t>(i));
                return false;
            }
            if (isBoundary(e, Scope::standard))
                return false;
        }
        return false;
    }
    case GUMBO_TAG_P: {
        // A button is a boundary here, so inside a button the end tag leaves a p around that
        // button open and counts an empty p instead.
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
        // Lists are boundaries, so in a nested ul without an li of its own the tag does not close
        // the outer li.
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
        // The list is cleared only when the element was really open; otherwise a marker belonging
        // to another element would be lost.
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
            // With a div open inside a span, a span end tag meets the special div first and is
            // ignored.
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

} // namespace halcyra::markup
