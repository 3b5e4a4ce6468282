#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace tolvek {

// Gives a block back to the store; see take_block().
struct BlockReturn {
    std::size_t size = 0;  // bytes, as asked of take_block()
    void operator()(char* block) const noexcept;
};

// A large buffer of uninitialised bytes for the reading or writing of a file.
using IoBlock = std::unique_ptr<char[], BlockReturn>;

// A block of `size` bytes. Blocks given back are kept for the next request of
// the same size in this process instead of going back to the system, so a
// process that runs the tool many times (the test and fuzz drivers) does not
// map, clear and unmap some megabytes for every run. A single run takes each
// block once, so for the tool itself this is one allocation per block as
// before. Each thread keeps its own blocks.
IoBlock take_block(std::size_t size);

// Room for n values in `v`, asked of the system in large pages where it
// gives them on request: a column of millions of values is then touched in a
// few faults instead of thousands.
void prefer_large_pages(void* data, std::size_t bytes);
template <class T>
void make_room(std::vector<T>& v, std::size_t n) {
    v.reserve(n);
    prefer_large_pages(v.data(), v.capacity() * sizeof(T));
}

}  // namespace tolvek
