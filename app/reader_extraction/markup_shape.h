#pragma once

// What an HTML page will make the tree builder do, measured before the page is parsed.
//
// gumbo builds the tree as the HTML5 parsing rules say, and some of those rules walk the stack of open
// elements or the list of active formatting elements once per tag. On ordinary pages both stay short; on
// a page of tens of thousands of nested elements every tag walks all of them, and the parse takes
// minutes. The same holds for one tag with tens of thousands of distinct attributes (each is compared
// with all earlier ones) and for formatting elements that the rules copy again at every new paragraph.
//
// measure() reads the markup once, in linear time, and follows it with a small model of the tree
// builder: the stack of open elements with its implied ends, scopes and table modes, the list of active
// formatting elements with its markers, reconstruction and the adoption agency, foreign content, and the
// tokenizer's raw-text, script and comment states. Where the model cannot be exact it keeps elements
// open rather than closing them, so its depth is never much below the parser's. It counts three things:
//
//   depth  the most elements open at once (html and body included);
//   items  tags, comments and the elements the rules create on their own (implied, reconstructed,
//          cloned): what the parse allocates and links;
//   work   the steps of the walks above: for every tag the number of open elements, and the attribute
//          comparisons of each tag.
//
// It stops as soon as one of them passes its limit.

#include <cstdint>
#include <string_view>

namespace halcyra {

class MarkupShape {
  public:
    struct Limits {
        int depth;
        std::int64_t items;
        std::int64_t work;
    };

    // What the reader lets the parser take on. Of 130 real news and blog pages the deepest has 38 levels
    // and the busiest 29,000 items and 290,000 steps of work; a 5 MiB page of nothing but short links and
    // spans has 530,000 items and 2.4 million steps. Browser engines stop nesting at 512 levels. Within
    // these limits no page up to 5 MiB keeps the parser much longer than an ordinary page of that size
    // (about a second; bench/extract_benchmark.cpp measures both).
    static constexpr Limits parserLimits{512, 800'000, 6'000'000};

    // Measures UTF-8 (or any ASCII-compatible) markup.
    static MarkupShape measure(std::string_view html, const Limits& limits = parserLimits);

    int depth() const { return depth_; }
    std::int64_t items() const { return items_; }
    std::int64_t work() const { return work_; }

    // False once a limit was passed (the counts then stop where the measurement stopped).
    bool withinLimits() const { return withinLimits_; }

  private:
    MarkupShape(int depth, std::int64_t items, std::int64_t work, bool withinLimits)
        : depth_(depth), items_(items), work_(work), withinLimits_(withinLimits) {}

    int depth_ = 0;
    std::int64_t items_ = 0;
    std::int64_t work_ = 0;
    bool withinLimits_ = true;
};

} // namespace halcyra
