#pragma once

// A small model of the HTML tree builder, driven by the markup shape's tokenizer: the stack of open
// elements with its implied ends, scopes and table modes, the list of active formatting elements with its
// markers, reconstruction and the adoption agency, and foreign content. It counts the depth, items and
// work that MarkupShape reports, and stops counting (exceeded()) once one passes its limit.
//
// The rules are spread over files by what they deal with: markup_tree_model.cpp (tokens in, text, which
// rules apply), markup_open_elements.cpp (the stack and its scopes), markup_formatting_elements.cpp
// (the list of active formatting elements), markup_start_tags.cpp and markup_end_tags.cpp.

#include "reader_extraction/markup_shape.h"
#include "reader_extraction/markup_tag_sets.h"
#include "reader_extraction/markup_token.h"

#include <gumbo.h>

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace halcyra::markup {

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

// What became of a token: handled (and how the tokenizer reads on), or to be handled again.
struct Step {
    bool reprocess = false;
    RawText raw = RawText::none;
};
inline constexpr Step done{};
inline constexpr Step again{true, RawText::none};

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
    TreeModel(const MarkupShape::Limits& limits, bool quirks);

    bool exceeded() const { return exceeded_; }
    int depth() const { return deepest_; }
    std::int64_t items() const { return items_; }
    std::int64_t work() const { return work_; }

    bool inForeignContent() const { return top().ns != Ns::html; }

    // The start tag's effect; the answer says how the tokenizer reads on after it.
    RawText startTag(const Token& token);
    void endTag(const Token& token);
    // A raw-text element (script, style, title, ...) and its end: no lasting change to the stack.
    void rawTextElement();
    // A run of text (its content is looked at only where white space counts differently).
    void text(std::string_view content);
    void comment() { addItems(1); }

  private:
    static constexpr int maxPasses = 8; // a token is reprocessed at most a few times
    static constexpr std::uint32_t noSerial = ~std::uint32_t{0};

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
    // Elements open at once, counting those opened and closed again at once.
    void noteDepth(std::size_t depth) {
        if (static_cast<int>(depth) > deepest_) {
            deepest_ = static_cast<int>(depth);
            if (deepest_ > limits_.depth)
                exceeded_ = true;
        }
    }

    // The stack of open elements (markup_open_elements.cpp).
    void push(GumboTag tag, Ns ns, std::uint32_t name);
    void push(const Token& token, Ns ns) { push(token.tag, ns, token.name); }
    void popTo(std::size_t size);
    void removeFromStack(std::size_t index);
    long indexOfSerial(std::uint32_t serial) const;
    static bool standardBoundary(const Open& e);
    static bool isBoundary(const Open& e, Scope scope);
    static bool isSpecial(const Open& e);
    long inScope(const TagSet& tags, Scope scope) const;
    long inScope(GumboTag tag, Scope scope) const;
    void closeFrom(long index);
    void closeParagraph() { closeFrom(inScope(GUMBO_TAG_P, Scope::button)); }
    void generateImpliedEnds();
    void clearBackTo(const TagSet& stops);

    // The list of active formatting elements (markup_formatting_elements.cpp).
    bool alive(std::uint32_t serial) const { return alive_[serial] != 0; }
    void addMarker() { formatting_.push_back({true, GUMBO_TAG_UNKNOWN, {}, 0, 0}); }
    void clearToMarker();
    void addFormatting(const Token& token);
    void reconstruct();
    long lastFormattingWithTag(GumboTag tag) const;
    void adoptionAgency(GumboTag tag);

    // Which rules a token follows (markup_tree_model.cpp).
    bool htmlIntegrationForText() const;
    bool htmlRulesFor(const Token& token, bool start) const;
    Mode mode() const;

    // Start tags (markup_start_tags.cpp).
    Step startInForeign(const Token& token);
    Step startInMode(const Token& token);
    void closeCell(long cell);
    Step startInTable(const Token& token);
    Step startInTableBody(const Token& token);
    Step startInRow(const Token& token);
    Step startInSelect(const Token& token);
    void closeSelect();
    void closeListItem(bool li);
    Step startInBody(const Token& token);

    // End tags (markup_end_tags.cpp); each returns true when the token is to be handled again.
    bool endInForeign(const Token& token);
    bool endInMode(const Token& token);
    void closeTemplate();
    void closeTableSection();
    bool endInTable(const Token& token);
    bool endInSelect(const Token& token);
    bool endInBody(const Token& token);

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

} // namespace halcyra::markup
