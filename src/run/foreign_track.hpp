#pragma once

#include <string>

#include "text/console.hpp"
#include "text/files.hpp"

namespace tolvek {

enum class Track { gps, ins };

// The track files of a command-line run in tolvek's own layouts, whatever
// format they came in. A file whose first line holds numbers only (or a GPS
// file given as numbered) is tolvek's layout and is returned as it is. Any
// other file, and a GPS file to be put on whole seconds (`resample`), is
// converted by the tolvek-convert program that sits beside tolvek (or in its
// tools/ folder) into an anonymous temporary file, which is returned rewound;
// `converted` then says so. `name` is the file's name, `file` its open
// descriptor. The converter's summary goes to `con`'s standard error once it has
// succeeded; a file it cannot read ends the run with exit code 4 and one
// diagnostic that gives the converter's reason.
FileHandle in_tolvek_layout(FileHandle file, const std::string& name, Track track, bool numbered,
                            bool resample, Console& con, bool& converted);

}  // namespace tolvek
