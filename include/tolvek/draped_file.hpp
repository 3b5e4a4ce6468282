#pragma once

#include <memory>
#include <string>

#include "tolvek/export.hpp"

namespace tolvek {

// One line of tolvek.pos: a record of the draped INS track.
struct DrapedRecord {
    double time = 0.0;    // decimal hours on the INS time scale, as the INS track has them
    double lat = 0.0;     // latitude, degrees, north positive, [-90, 90]
    double lon = 0.0;     // longitude, degrees, east positive
    double height = 0.0;  // metres, as the INS track gives it
    double a1 = 0.0;      // the INS record's three other values, passed through
    double a2 = 0.0;      // unchanged (e.g. roll, pitch and heading, degrees)
    double a3 = 0.0;
};

// Reads tolvek.pos (the draped track tolvek writes) line by line. Only what
// tolvek writes is taken: a line of another length (another kind of file, a
// line with fields missing) or a last line without its line end (a file cut
// short) is refused with an Error (exit_bad_value) of one line naming the
// file and the line.
class TOLVEK_API DrapedFile {
  public:
    // Opens `path`, "-" for standard input; throws Error (exit_missing for a
    // missing file, a directory or an empty name, exit_file for one that
    // cannot be opened).
    explicit DrapedFile(const std::string& path);
    ~DrapedFile();
    DrapedFile(const DrapedFile&) = delete;
    DrapedFile& operator=(const DrapedFile&) = delete;

    // The next line into `record`. `position_readable` is false when its
    // time, latitude, longitude or height holds asterisks (a value too wide
    // for its field); the record then holds only what was read before them.
    // False at the end of the file.
    bool next(DrapedRecord& record, bool& position_readable);

  private:
    struct Lines;
    std::unique_ptr<Lines> lines_;
};

}  // namespace tolvek
