#pragma once

// The library's side of tolvek/interrupt.hpp: where its long loops give a
// caller's check the chance to end the call.
#include <cstddef>

namespace tolvek {

// Calls the check this thread installed, if any; it may throw anything.
void check_interrupt();

// Records between two checks in loops over records held in memory.
constexpr std::size_t records_per_check = std::size_t{1} << 16;

// check_interrupt() at record 0, records_per_check, ... of such a loop.
inline void check_interrupt_at(std::size_t record) {
    if (record % records_per_check == 0) check_interrupt();
}

}  // namespace tolvek
