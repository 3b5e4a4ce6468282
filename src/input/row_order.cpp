#include "input/row_order.hpp"

#include <charconv>
#include <cmath>
#include <limits>

#include "text/failure.hpp"

namespace tolvek {
namespace {

std::string number(double v) {
    char digits[32];
    return {digits, std::to_chars(digits, digits + sizeof digits, v).ptr};
}

std::string row_text(std::size_t i) {
    return "row " + std::to_string(i + 1);
}

[[noreturn]] void refuse(const std::string& why) {
    throw RunFailure{exit_bad_value, why};
}

void check_finite(const Column& time, std::size_t size, const std::string& track) {
    for (std::size_t i = 0; i < size; ++i)
        if (!std::isfinite(time[i]))
            refuse(track + ", " + row_text(i) + ": the time is " + number(time[i]) +
                   ", not a finite number (every time must be one)");
}

// Rows whose time is earlier than the row's before, and the first of them.
struct StepsBack {
    std::size_t count = 0;
    std::size_t first = 0;
};

StepsBack steps_back(const Column& time, std::size_t size) {
    StepsBack s;
    for (std::size_t i = 1; i < size; ++i)
        if (time[i] < time[i - 1] && s.count++ == 0) s.first = i;
    return s;
}

}  // namespace

// The last row in line: each row is taken when it is not earlier than the
// row taken before it, or, when that one jumped ahead, than the one before that.
std::size_t last_in_line(const Column& time, std::size_t size) {
    double taken = time[0];
    double before = -std::numeric_limits<double>::infinity();
    std::size_t last = 0;
    for (std::size_t i = 1; i < size; ++i) {
        const double t = time[i];
        if (t >= taken) {
            before = taken;
        } else if (!(t >= before)) {
            continue;  // back in time below both: out of line
        }
        taken = t;
        last = i;
    }
    return last;
}

RowOrder row_order(const Column& time, std::size_t size, const std::string& track) {
    if (size == 0) return {};
    check_finite(time, size, track);
    const StepsBack back = steps_back(time, size);
    if (back.count > 1 && back.count > size / 4)
        refuse(track + ": the rows are not in time order (" + std::to_string(back.count) + " of " +
               std::to_string(size) + " go back in time, the first at " + row_text(back.first) +
               "); sort them by time");
    if (size >= 2 && time[0] > time[1] && (size == 2 || time[0] > time[2]))
        refuse(track + ", row 1: the time " + number(time[0]) +
               " s jumps ahead of the rows after it, and the first row sets the day the track's "
               "times count from; correct or remove it");
    return {last_in_line(time, size)};
}

}  // namespace tolvek
