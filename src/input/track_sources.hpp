#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "formats/convert.hpp"
#include "formats/records.hpp"
#include "input/ins_buffer.hpp"
#include "input/values.hpp"
#include "text/free_reader.hpp"
#include "text/interrupt.hpp"
#include "tolvek/tracks.hpp"

namespace tolvek {

// The passes read their records from a source: a text file in tolvek's
// layouts, read free-form; a file in another format, through its reader; or
// columns held in memory. Each gives the record's values, the lines (or rows)
// it came from and the name and unit that warnings use to point at it.

// GPS records of a text file, in the plain layout or, with `numbered`, after
// a header line in the numbered one. Values a record leaves out keep those of
// the record before, as free-form reading does.
class TextGps {
  public:
    TextGps(FreeReader& in, bool numbered);
    TextGps(const TextGps&) = delete;
    TextGps& operator=(const TextGps&) = delete;

    // Passes the header line of the numbered layout.
    void start();
    // The next record; false at the end. A value that cannot be read ends the run.
    bool next();
    const formats::GpsFix& values() const { return r_; }
    RecordLines lines() const { return in_.record_lines(); }
    const std::string& name() const { return in_.name(); }
    static constexpr const char* unit = "line";
    std::size_t layout_size() const { return layout_.size(); }

  private:
    FreeReader& in_;
    bool numbered_;
    formats::GpsFix r_;
    std::int32_t number_ = 0;  // numbered layout only; not used
    std::array<Target, 5> numbered_vars_;
    std::array<Target, 4> plain_vars_;
    std::span<const Target> layout_;
};

// GPS records held in columns; row i is "row i + 1" in warnings.
class ColumnGps {
  public:
    ColumnGps(GpsColumns c, std::string name) : c_(c), name_(std::move(name)) {}

    void start() {}
    bool next() {
        if (row_ == c_.size) return false;
        check_interrupt_at(row_);
        r_ = {c_.time[row_], c_.lat[row_], c_.lon[row_], c_.height[row_]};
        ++row_;
        return true;
    }
    const formats::GpsFix& values() const { return r_; }
    RecordLines lines() const {
        const long row = static_cast<long>(row_);
        return {row, row, 4};
    }
    const std::string& name() const { return name_; }
    static constexpr const char* unit = "row";
    std::size_t layout_size() const { return 4; }

  private:
    GpsColumns c_;
    std::string name_;
    std::size_t row_ = 0;  // rows taken so far
    formats::GpsFix r_;
};

// INS records of a text file in tolvek's INS layout.
class TextIns {
  public:
    explicit TextIns(FreeReader& in);
    TextIns(const TextIns&) = delete;
    TextIns& operator=(const TextIns&) = delete;

    bool next();
    const InsValues& values() const { return r_; }
    RecordLines lines() const { return in_.record_lines(); }
    const std::string& name() const { return in_.name(); }
    static constexpr const char* unit = "line";

  private:
    FreeReader& in_;
    InsValues r_;
    std::array<Target, 8> vars_;
};

// INS records of a file in another format, read one at a time: each value
// as its conversion to tolvek's INS layout would give it.
class FormatIns {
  public:
    FormatIns(formats::InsStream& records, std::string name)
        : records_(records), name_(std::move(name)) {}

    bool next();
    const InsValues& values() const { return r_; }
    // The record's time in seconds on the file's own scale (InsStream::seconds).
    double seconds() const { return seconds_; }
    RecordLines lines() const { return {line_, line_, 8}; }
    const std::string& name() const { return name_; }
    static constexpr const char* unit = "record";

  private:
    formats::InsStream& records_;
    std::string name_;
    long line_ = 0;  // line (or binary record) of the file of the record last taken
    InsValues r_;
    double seconds_ = 0.0;
};

// INS records of another format spooled by a first reading (which found the
// window), read back in their order.
class SpooledIns {
  public:
    SpooledIns(InsSpool& spool, std::string name) : spool_(spool), name_(std::move(name)) {}

    bool next() {
        if (!spool_.next(r_)) return false;
        ++record_;
        return true;
    }
    const InsValues& values() const { return r_; }
    RecordLines lines() const { return {record_, record_, 8}; }
    const std::string& name() const { return name_; }
    static constexpr const char* unit = "record";

  private:
    InsSpool& spool_;
    std::string name_;
    long record_ = 0;
    InsValues r_;
};

// INS records held in columns, their times in seconds on a scale whose day
// starts at `day_start` (s), taken as tolvek's INS layout holds them.
class ColumnIns {
  public:
    ColumnIns(InsColumns c, std::string name, double day_start)
        : c_(c), name_(std::move(name)), day_start_(day_start) {}

    bool next() {
        if (row_ == c_.size) return false;
        check_interrupt_at(row_);
        r_ = at(row_);
        ++row_;
        return true;
    }
    const InsValues& values() const { return r_; }
    RecordLines lines() const {
        const long row = static_cast<long>(row_);
        return {row, row, 8};
    }
    const std::string& name() const { return name_; }
    static constexpr const char* unit = "row";
    // Index of the record last taken.
    std::size_t row() const { return row_ - 1; }

    double time(std::size_t i) const { return c_.time[i]; }  // s, as given
    InsValues at(std::size_t i) const {
        return {hours_of_day(c_.time[i], day_start_),
                c_.lat[i],
                c_.lon[i],
                c_.height[i],
                c_.a1[i],
                c_.a2[i],
                c_.a3[i],
                c_.alt[i]};
    }

  private:
    InsColumns c_;
    std::string name_;
    double day_start_;  // s
    std::size_t row_ = 0;
    InsValues r_;
};

}  // namespace tolvek
