#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "report/dialogue_file.hpp"
#include "tolvek/messages.hpp"
#include "tolvek/read.hpp"

namespace tools {

// The helpers read tracks through the library, as tolvek reads them: a GPS
// track is a tolvek::GpsTrack, an INS track a tolvek::InsTrack. `role` names
// the file in diagnostics (e.g. "reference file"); "-" is standard input.
// The helpers count INS times in tolvek's decimal hours: read_ins_file()
// gives them so (tolvek::ins_hours) in the track's time column.
tolvek::GpsTrack read_gps_file(const std::string& role, const std::string& path,
                               const tolvek::ReadOptions& options,
                               const tolvek::Messages& messages);
tolvek::InsTrack read_ins_file(const std::string& role, const std::string& path,
                               const tolvek::ReadOptions& options,
                               const tolvek::Messages& messages);

// How a run of tolvek reads the GPS file its dialogue names: in the layout the
// dialogue gives.
tolvek::ReadOptions dialogue_gps_layout(const tools::Run& dialogue);

// The readers' warnings as tolvek gives its own, "PROGRAM: warning: ..." on
// standard error; their notes (how a foreign format was read) are dropped.
tolvek::Messages warnings_on_stderr(std::string_view program);

}  // namespace tools
