#pragma once

#include <cstddef>
#include <memory>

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
// before. Not for use from several threads at once.
IoBlock take_block(std::size_t size);

}  // namespace tolvek
