#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "text/fixed_field.hpp"
#include "tolvek/fields.hpp"

namespace tolvek {

// A fixed field of the lines the tool writes: where it stands, how wide it
// is and its decimals.
struct FixedField {
    std::size_t first;  // zero-based column
    int width;          // characters
    int decimals;
};

// Fixed-form fields written into a caller's line buffer; each returns the
// position just past what it wrote and never writes a terminator. put_real,
// put_integer, put_text and read_field are the library's public ones
// (tolvek/fields.hpp).

// The general path of put_real and put_field: every width, every value.
char* put_general(char* out, double v, int w, int d);

// The same for a field whose shape is known where it is written: the common
// shapes take an inlined fast path.
template <int W, int D>
inline char* put_field(char* out, double v) {
    static_assert(0 <= D && D < W && W <= max_field_width);
    if constexpr (field::fits_short(W, D)) {
        if (field::put_short(out, v, W, D)) return out + W;
    }
    return put_general(out, v, W, D);
}

// Reading such fields back.
inline bool read_field(std::string_view line, const FixedField& f, double& value) {
    return read_field(line, f.first, static_cast<std::size_t>(f.width), value);
}

}  // namespace tolvek
