#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "formats/records.hpp"
#include "text/io_block.hpp"
#include "text/replaced_file.hpp"
#include "tolvek/tracks.hpp"

namespace tolvek::formats {

// The converted track, written through one large block. A named output is
// a ReplacedFile: written beside its name and put in place only by finish(),
// so a failed run leaves the old file as it was; a device or pipe is written
// directly, a link followed. Without a name the records go to standard output.
class TrackOutput {
  public:
    static constexpr std::size_t block_size = 1 << 20;
    static constexpr std::size_t max_record = 256;  // bytes of the longest record written

    // Empty `name`: standard output. An output that is the file of descriptor
    // `input_fd` is refused (exit 12) before anything is written.
    explicit TrackOutput(std::string name, int input_fd = -1);
    TrackOutput(const TrackOutput&) = delete;
    TrackOutput& operator=(const TrackOutput&) = delete;

    // Room for one record of at most `n` bytes (n <= block_size); commit()
    // the end of what was written.
    char* reserve(std::size_t n = max_record) {
        if (used_ + n > block_size) flush();
        return block_.get() + used_;
    }
    void commit(char* end) { used_ = static_cast<std::size_t>(end - block_.get()); }
    // Text of any length, such as a header.
    void write(std::string_view text);

    // Writes what is pending and gives the file its name.
    void finish();
    const std::string& name() const { return name_; }

  private:
    void flush();
    [[noreturn]] void fail(const std::string& what) const;

    std::string name_;
    tolvek::ReplacedFile file_;
    int fd_ = -1;
    tolvek::IoBlock block_;
    std::size_t used_ = 0;
};

// Whether every value lies in the range its field shows with a blank
// before it: latitude in [-90, 90], longitude in [-180, 360], heights within
// 100 km, times within 10^8 s (GPS) or 1000 h (INS), pass-through values
// within 10^6, each once rounded to the field's decimals. A record outside
// is not written.
bool writable(const GpsFix& fix);
bool writable(const InsRecord& rec, double hours);

// tolvek's GPS layout: GPS seconds (6 decimals), latitude and longitude
// (10 decimals of a degree), height (4 decimals of a metre).
void put_gps(TrackOutput& out, const GpsFix& fix);

// tolvek's INS layout: decimal hours (10 decimals), latitude and longitude
// (10 decimals), height (4), the three pass-through values (6), the
// alternative height (4).
void put_ins(TrackOutput& out, const InsRecord& rec, double hours);

// The values put_gps and put_ins write, as tolvek reads them back: appended
// to a track in memory, or the eight values of an INS record in the order of
// tolvek's INS layout.
void append_as_written(GpsTrack& track, const GpsFix& fix);
void as_written(const InsRecord& rec, double hours, double (&values)[8]);

// An INS time of `seconds` on a scale whose day starts at `day_start` (s), as
// tolvek's INS layout holds it: decimal hours of that day, rounded to the
// layout's decimals where its field shows them (within 1000 h). A time from
// the layout's hours (times 3600) so comes back as it was.
double layout_hours(double seconds, double day_start);

}  // namespace tolvek::formats
