#pragma once

// The memory of one parsed HTML document. gumbo allocates every node, text and vector of its tree through
// the allocator of its options; an arena hands out that memory from large blocks and frees it all at once
// when the document goes. gumbo's own teardown recurses once per level of nesting and overflows the
// stack of a worker thread on deeply nested pages; with an arena it is never needed, and the tree may be
// cut and rearranged freely while it lives.
//
// Not thread-safe: one arena serves one parse on one thread.

#include <gumbo.h>

#include <cstddef>
#include <memory>
#include <vector>

namespace halcyra {

class ParserArena {
  public:
    ParserArena() = default;
    ParserArena(const ParserArena&) = delete;
    ParserArena& operator=(const ParserArena&) = delete;

    // Default parser options that allocate from this arena (which must outlive the parse and its tree).
    GumboOptions options();

    void* allocate(std::size_t bytes);

    // Bytes handed out so far (freed pieces included: the arena reuses nothing).
    std::size_t allocatedBytes() const { return allocated_; }

  private:
    // Small enough for malloc to serve from its heap, so that blocks are reused from one page to the next
    // instead of being mapped afresh.
    static constexpr std::size_t blockBytes = 64 * 1024;

    struct FreeBlock {
        void operator()(std::byte* block) const;
    };
    using Block = std::unique_ptr<std::byte[], FreeBlock>;

    std::vector<Block> blocks_;
    std::byte* next_ = nullptr;
    std::size_t left_ = 0;
    std::size_t allocated_ = 0;
};

} // namespace halcyra
