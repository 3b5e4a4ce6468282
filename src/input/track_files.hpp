#pragma once

#include <string>

#include "formats/input.hpp"
#include "formats/options.hpp"
#include "text/console.hpp"
#include "tolvek/read.hpp"

namespace tolvek {

// The format of a track file: the one `o` gives; the numbered GPS layout when
// the run asks for it; tolvek's own layout when the first line holds numbers
// only; else what the content shows. `prefix` spells the options that give
// the format in the message when none fits ("--gps-", "--ins-" or "--").
Format track_format(formats::Input& in, const ReadOptions& o, formats::Target to, bool numbered,
                    const std::string& prefix);

// Whether the passes read the file as text themselves (tolvek's own layouts,
// unless the GPS is to be resampled); any other format is read into memory.
bool read_as_text(Format f, const ReadOptions& o, formats::Target to);

// A track file in a foreign format, or one to be resampled, read into memory
// as its conversion to tolvek's layout would give it. The line on how it was
// read goes to `con` as a note. A failure is said in one line.
GpsTrack gps_in_memory(formats::Input& in, const ReadOptions& o, Format f,
                       const std::string& prefix, Console& con);
InsTrack ins_in_memory(formats::Input& in, const ReadOptions& o, Format f,
                       const std::string& prefix, Console& con);

}  // namespace tolvek
