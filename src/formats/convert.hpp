#pragma once

#include <string>

#include "formats/input.hpp"
#include "formats/options.hpp"
#include "tolvek/tracks.hpp"

namespace tolvek::formats {

// Runs one conversion as the options say and returns the summary for
// standard error. A failure throws RunFailure (see exit_codes.hpp); the
// output file is then not created.
std::string convert_track(const Options& options);

// The format of `in`: the one the options give, else the one its content shows.
Format input_format(Input& in, const Options& options);

// The track a conversion would write, held in memory: every value exactly as
// tolvek reads it back from the written layout, so that reading a file
// directly and reading its conversion give the same run. `said` gets one
// line on how the input was read.
GpsTrack gps_track(const Options& options, Input& in, Format f, std::string& said);
InsTrack ins_track(const Options& options, Input& in, Format f, std::string& said);

}  // namespace tolvek::formats
