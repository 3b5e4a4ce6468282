#pragma once

#include <string>

#include "formats/convert.hpp"
#include "formats/input.hpp"
#include "formats/options.hpp"
#include "input/values.hpp"
#include "text/console.hpp"
#include "text/failure.hpp"
#include "tolvek/read.hpp"

namespace tolvek {

// The format of a track file: the one `o` gives; tolvek's own layout when the
// first line holds numbers only; else what the content shows.
Format track_format(formats::Input& in, const ReadOptions& o, formats::Target to);

// Whether the passes read the file as text themselves (tolvek's own layouts,
// unless the GPS is to be resampled or the times are UTC); any other format
// goes through the format readers.
bool read_as_text(Format f, const ReadOptions& o, formats::Target to);

// The conversion that reading a track in format `f` stands for.
formats::Options conversion(const formats::Input& in, const ReadOptions& o, Format f,
                            formats::Target to);

// A format reader's failure can carry the summary of what it passed over, one
// line each: the same failure in one line.
RunFailure in_one_line(RunFailure f);

// One record appended to the columns of an INS track, its time in seconds on
// the file's own scale, and room made in them for `n` records, as the
// library's readers fill a track.
void append(InsTrack& t, const InsValues& r, double seconds);
void make_room(InsTrack& t, std::size_t n);

// A GPS file in a foreign format, or one to be resampled, read into memory as
// its conversion to tolvek's layout would give it (the INS times in seconds on
// the file's own scale); the line on how it was read goes to `con` as a note.
GpsTrack gps_in_memory(formats::Input& in, const formats::Options& c, Console& con);
// The same for an INS file, for the library (a run streams it instead).
InsTrack ins_in_memory(formats::Input& in, const formats::Options& c, Console& con);

}  // namespace tolvek
