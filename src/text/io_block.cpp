#include "text/io_block.hpp"

#include <array>

namespace tolvek {
namespace {

// A run holds six blocks at most: three inputs, two outputs, the INS buffer.
struct Kept {
    std::size_t size = 0;
    char* block = nullptr;
};
std::array<Kept, 8> kept;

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

}  // namespace tolvek
