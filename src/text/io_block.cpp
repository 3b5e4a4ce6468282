#include "text/io_block.hpp"

#include <sys/mman.h>

#include <array>
#include <cstdint>
#include <new>

#include "tolvek/tracks.hpp"

namespace tolvek {
namespace {

// A run holds six blocks at most: three inputs, two outputs, the INS buffer.
struct Kept {
    std::size_t size = 0;
    char* block = nullptr;
};

// Each thread keeps its own (the library may run in several at once), and
// gives them back when it ends.
struct KeptBlocks : std::array<Kept, 8> {
    ~KeptBlocks() {
        for (Kept& k : *this) delete[] k.block;
    }
};
thread_local KeptBlocks kept;

}  // namespace

void BlockReturn::operator()(char* block) const noexcept {
    for (Kept& k : kept) {
        if (k.block == nullptr) {
            k = {size, block};
            return;
        }
    }
    delete[] block;
}

IoBlock take_block(std::size_t size) {
    for (Kept& k : kept) {
        if (k.block != nullptr && k.size == size) {
            char* block = k.block;
            k = {};
            return IoBlock(block, BlockReturn{size});
        }
    }
    return IoBlock(new char[size], BlockReturn{size});
}

void prefer_large_pages(void* data, std::size_t bytes) {
    constexpr std::uintptr_t large = std::uintptr_t{1} << 21;  // 2 MiB
    const auto begin = (reinterpret_cast<std::uintptr_t>(data) + large - 1) & ~(large - 1);
    const auto end = (reinterpret_cast<std::uintptr_t>(data) + bytes) & ~(large - 1);
    // Only a hint: without large pages the memory works as it is.
    if (end > begin) ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}

namespace {

constexpr std::size_t large_page = std::size_t{1} << 21;  // 2 MiB
constexpr std::size_t large_block = std::size_t{1} << 20;

}  // namespace

void* allocate_large(std::size_t bytes) {
    if (bytes < large_block) return ::operator new(bytes);
    // Whole large pages, all of the block: no part of it is left to small ones.
    // A size that cannot be rounded up is more than any memory holds.
    if (bytes > SIZE_MAX - (large_page - 1)) throw std::bad_alloc();
    const std::size_t rounded = (bytes + large_page - 1) & ~(large_page - 1);
    void* block = ::operator new (rounded, std::align_val_t{large_page});
    prefer_large_pages(block, rounded);
    return block;
}

void free_large(void* block, std::size_t bytes) noexcept {
    if (bytes < large_block)
        ::operator delete(block);
    else
        ::operator delete (block, std::align_val_t{large_page});
}

}  // namespace tolvek
