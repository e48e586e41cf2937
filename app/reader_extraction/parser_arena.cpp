#include "reader_extraction/parser_arena.h"

#include <cstdlib>
#include <new>

namespace halcyra {
namespace {

// Every piece is aligned for any type gumbo stores in it.
constexpr std::size_t alignment = alignof(std::max_align_t);

constexpr std::size_t roundUp(std::size_t bytes) {
    return (bytes + alignment - 1) / alignment * alignment;
}

// Called from C: running out of memory ends the program here, as it does anywhere else in it.
void* allocateFrom(void* arena, std::size_t bytes) noexcept {
    return static_cast<ParserArena*>(arena)->allocate(bytes);
}

void releaseNothing(void*, void*) {}

} // namespace

void ParserArena::FreeBlock::operator()(std::byte* block) const {
    std::free(block);
}

GumboOptions ParserArena::options() {
    GumboOptions options = kGumboDefaultOptions;
    options.allocator = allocateFrom;
    options.deallocator = releaseNothing;
    options.userdata = this;
    return options;
}

void* ParserArena::allocate(std::size_t bytes) {
    bytes = roundUp(bytes == 0 ? 1 : bytes);
    allocated_ += bytes;
    if (bytes > left_) {
        // A piece larger than a quarter block gets a block of its own, so that the rest of the current
        // block is not thrown away for it.
        const std::size_t size = bytes > blockBytes / 4 ? bytes : blockBytes;
        auto* memory = static_cast<std::byte*>(std::malloc(size));
        if (!memory)
            throw std::bad_alloc();
        blocks_.emplace_back(memory);
        if (size != blockBytes)
            return memory;
        next_ = memory;
        left_ = size;
    }
    void* piece = next_;
    next_ += bytes;
    left_ -= bytes;
    return piece;
}

} // namespace halcyra
