#pragma once

#include <cstddef>
#include <string>

#include "tolvek/tracks.hpp"

namespace tolvek {

// How the rows of a track held in memory keep to time order, from one
// reading of their times; the rows themselves are not copied.
struct RowOrder {
    // The row whose time ends the track: the last one, unless the last rows
    // go back in time below the rows before them.
    std::size_t last = 0;
};

// The time order of `size` rows of `time` (s), the track named `track`.
// Refuses (exit_bad_value) a time that is not a finite number, rows of which
// more than a quarter go back in time (a shuffled track: a window taken
// from its first and last rows would be arbitrary), and a first row whose
// time jumps ahead of the two rows after it (the first row sets the day the
// track's times count from). A few rows out of line are left to the passes,
// which pass over or warn about them.
RowOrder row_order(const Column& time, std::size_t size, const std::string& track);

// RowOrder::last alone, nothing refused (size > 0).
std::size_t last_in_line(const Column& time, std::size_t size);

}  // namespace tolvek
