#pragma once

#include <string>
#include <string_view>

#include "formats/options.hpp"

namespace tolvek::formats {

// The format of an input from its first bytes: binary records, tolvek.pos
// lines, '%' header lines, '$' sentences, lines of numbers only (tolvek's
// layouts), a header row of known column names, or a header line before
// numbered records. A UTF-8 byte-order mark at the start is looked past.
// Ends the run (exit 3) when none fits; the message names the reading options
// that give the format and columns (from, columns) and the kind of track `to` reads.
// A binary head must pass as a trajectory over its first records;
// `whole_file` says the head is the whole input (a record it ends with cut
// short is then checked as far as it goes).
Format detect(std::string_view head, Target to, const std::string& columns, const std::string& name,
              bool whole_file = false);

// True when the first line is one of tolvek's output tolvek.pos.
bool draped_head(std::string_view head);

// True when the first line with any text holds numbers only, as tolvek's own
// layouts do (an empty head counts too: reading it says what is wrong).
bool numbers_first(std::string_view head);

// True when the header row of a table (found as detect finds it) names an
// INS column: roll, pitch, heading or an alternative height.
bool names_ins_columns(std::string_view head, const std::string& columns);

}  // namespace tolvek::formats
