// The model's stack of open elements: pushing and popping, the scopes the rules look an element up in,
// implied ends and clearing back to a table context.

#include "reader_extraction/markup_tree_model.h"

#include <algorithm>

namespace halcyra::markup {

void TreeModel::push(GumboTag tag, Ns ns, std::uint32_t name) {
    const auto serial = static_cast<std::uint32_t>(alive_.size());
    alive_.push_back(1);
    if (ns == Ns::html && modeElements.contains(tag))
        modeStack_.push_back(stack_.size());
    stack_.push_back({tag, ns, name, serial});
    addItems(1);
    noteDepth(stack_.size());
}

// Pops until `size` elements are left (never the root element).
void TreeModel::popTo(std::size_t size) {
    size = std::max<std::size_t>(size, 1);
    while (stack_.size() > size) {
        alive_[stack_.back().serial] = 0;
        if (!modeStack_.empty() && modeStack_.back() == stack_.size() - 1)
            modeStack_.pop_back();
        stack_.pop_back();
    }
}

// Removes one element from the middle of the stack (never a mode element).
void TreeModel::removeFromStack(std::size_t index) {
    alive_[stack_[index].serial] = 0;
    stack_.erase(stack_.begin() + static_cast<std::ptrdiff_t>(index));
    for (std::size_t& position : modeStack_)
        if (position > index)
            --position;
}

long TreeModel::indexOfSerial(std::uint32_t serial) const {
    for (long i = static_cast<long>(stack_.size()) - 1; i >= 0; --i)
        if (stack_[static_cast<std::size_t>(i)].serial == serial)
            return i;
    return -1;
}

bool TreeModel::standardBoundary(const Open& e) {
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

bool TreeModel::isBoundary(const Open& e, Scope scope) {
    const bool html = e.ns == Ns::html;
    switch (scope) {
    case Scope::table:
        return html && (e.tag == GUMBO_TAG_HTML || e.tag == GUMBO_TAG_TABLE || e.tag == GUMBO_TAG_TEMPLATE);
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

bool TreeModel::isSpecial(const Open& e) {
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
long TreeModel::inScope(const TagSet& tags, Scope scope) const {
    for (long i = static_cast<long>(stack_.size()) - 1; i >= 0; --i) {
        const Open& e = stack_[static_cast<std::size_t>(i)];
        if (e.ns == Ns::html && tags.contains(e.tag))
            return i;
        if (isBoundary(e, scope))
            return -1;
    }
    return -1;
}

long TreeModel::inScope(GumboTag tag, Scope scope) const {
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
void TreeModel::closeFrom(long index) {
    if (index > 0)
        popTo(static_cast<std::size_t>(index));
}

void TreeModel::generateImpliedEnds() {
    while (stack_.size() > 1 && top().ns == Ns::html && impliedEnd.contains(top().tag))
        popTo(stack_.size() - 1);
}

void TreeModel::clearBackTo(const TagSet& stops) {
    while (stack_.size() > 1 && !(top().ns == Ns::html && stops.contains(top().tag)))
        popTo(stack_.size() - 1);
}

} // namespace halcyra::markup
