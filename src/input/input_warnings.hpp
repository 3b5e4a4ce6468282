#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "grid/params.hpp"
#include "text/console.hpp"
#include "text/free_reader.hpp"

namespace tolvek {

// Records that a pass reads, but probably not as their file meant them. Each
// kind is counted over the pass and warned about once, at its end, with the
// line of the first record concerned; the run itself is not changed.
struct Tally {
    std::int64_t count = 0;  // [0, ...) records (or grid seconds) concerned
    long first_line = 0;     // [1, ...) line of the first one, once count > 0

    void note(long line) {
        if (count++ == 0) first_line = line;
    }
};

// Records whose values go on past the line they start on: a file with fewer
// values per line than its layout has reads each record over several lines.
struct SpreadRecords {
    Tally records;
    std::size_t first_line_values = 0;  // [1, layout) values on the first one's first line

    void check(const RecordLines& lines) {
        if (lines.first != lines.last) [[unlikely]]
            note(lines);
    }
    void note(const RecordLines& lines);
    // The warning for a file whose layout takes `needed` values per record.
    void warn(Console& con, const std::string& file, std::size_t needed) const;
};

// The checks on every INS record, in one branch for the usual record: on one
// line, and later than the record before.
class InsChecks {
  public:
    explicit InsChecks(double first_time_hours)
        : first_time_(first_time_hours), last_time_(first_time_hours) {}

    void check(const RecordLines& lines, double time_hours) {
        if ((time_hours <= last_time_) | (lines.first != lines.last)) [[unlikely]]
            note(lines, time_hours);
        last_time_ = time_hours;
    }
    SpreadRecords spread;
    Tally not_later;  // records whose time goes back or repeats

    // `unit` names what the file's records are counted in: "line" or "row".
    void warn(Console& con, const std::string& file, const char* unit) const;
    double first_time() const { return first_time_; }
    double last_time() const { return last_time_; }

  private:
    void note(const RecordLines& lines, double time_hours);
    double first_time_;  // hours, the time of the file's first record
    double last_time_;   // hours, the time of the last record checked
};

// Grid seconds that receive more than one GPS record: only the last one of
// each is kept, so GPS faster than 1 Hz is thinned, up to half a second late.
class SharedSeconds {
  public:
    explicit SharedSeconds(std::int32_t n) : hits_(n > 0 ? n + 1 : 1, 0) {}

    // A record of `line` stored at grid point i, in [1, n].
    void note(std::int32_t i, long line) {
        if (hits_[i] < 2 && ++hits_[i] == 2) seconds.note(line);
    }
    Tally seconds;  // grid seconds with a second record, and that record's line

    void warn(Console& con, const std::string& file, const char* unit) const;

  private:
    std::vector<std::uint8_t> hits_;  // records per grid point, counted up to 2
};

// GPS records after the window's end whose next records come back inside it:
// their times jump ahead of the records around them, and they are passed over.
struct JumpsAhead {
    Tally records;
    double first_time = 0.0;  // s, as the file gives it: that of the first one

    // `count` records in a row from `line` on, the first one's time `time`.
    void note(long line, double time, std::int64_t count) {
        if (records.count == 0) first_time = time;
        records.note(line);
        records.count += count - 1;
    }
    void warn(Console& con, const std::string& file, const char* unit) const;
};

// The dialogue's GPS pass ends at its first record after the window, even one
// whose time jumps ahead (`time`, s) of the records after it: said, not changed.
void warn_jump_ends_pass(Console& con, const std::string& file, const char* unit, long line,
                         double time);

// The last GPS record put on the grid (`time` as its file gives it) lies
// `seconds` before the window's end, whose differences are then held.
void warn_gps_ends_early(Console& con, const std::string& file, const char* unit, long line,
                         double time, double seconds);

// A window that ends before it starts, or that holds no INS record of the file
// (`buffered`, the INS records of the window, is 0); `ins` gives the first and
// last record times of the INS file, named `file`, for the message.
void warn_window(Console& con, const Params& p, std::int64_t buffered, const InsChecks& ins,
                 const std::string& file);

}  // namespace tolvek
