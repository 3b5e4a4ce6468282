#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "formats/clock.hpp"
#include "formats/input.hpp"
#include "formats/leap_seconds.hpp"
#include "formats/options.hpp"
#include "formats/records.hpp"
#include "formats/tally.hpp"

namespace tolvek::formats {

// What every reader shares: the reading options, what the reading is for,
// the leap seconds, the counts and the time scale of the conversion, and the
// warnings for the user.
struct ReadContext {
    const ReadOptions& options;
    Target to;  // a table's times are checked against the GPS range for Target::gps
    LeapSeconds leap;
    Tally& tally;
    WeekClock clock;
    std::vector<std::string> warnings;  // each one line, without the program's name
};

// A source of GPS fixes in file order. A record that cannot be used is
// counted in the tally and passed over; next() returns false at the end.
class GpsReader {
  public:
    virtual ~GpsReader() = default;
    virtual bool next(GpsFix& fix) = 0;
    virtual bool has_quality() const { return false; }
    virtual bool has_sd() const { return false; }
    // The format as the summary names it, e.g. "NMEA 0183".
    virtual std::string what() const = 0;
    // The column taken for each role, for a table; empty for other formats.
    virtual std::string columns() const { return {}; }
};

class InsReader {
  public:
    virtual ~InsReader() = default;
    virtual bool next(InsRecord& rec) = 0;
    // True when the times are already tolvek's decimal hours.
    virtual bool in_hours() const { return false; }
    virtual std::string what() const = 0;
    virtual std::string columns() const { return {}; }
};

std::unique_ptr<GpsReader> solution_reader(Input& in, ReadContext& cx);
std::unique_ptr<GpsReader> nmea_reader(Input& in, ReadContext& cx);
std::unique_ptr<GpsReader> plain_reader(Input& in, ReadContext& cx, bool numbered);
std::unique_ptr<GpsReader> gps_table_reader(Input& in, ReadContext& cx);
// GPX track points; a file of routes or waypoints only is refused.
std::unique_ptr<GpsReader> gpx_reader(Input& in, ReadContext& cx);
std::unique_ptr<InsReader> ins_table_reader(Input& in, ReadContext& cx);
std::unique_ptr<InsReader> ins_plain_reader(Input& in, ReadContext& cx);
std::unique_ptr<InsReader> sbet_reader(Input& in, ReadContext& cx);
// tolvek's own output tolvek.pos: the draped INS track in fixed columns.
std::unique_ptr<InsReader> draped_reader(Input& in, ReadContext& cx);
// The values of a line of tolvek.pos, from their fixed columns: time in
// decimal hours, latitude, longitude, height, a1, a2, a3. Returns how many of
// them, from the first on, hold a number with its point in place (all
// draped_values of a whole line; fewer where a field holds the asterisks of
// a value too wide for it); 0 for a line of another length or without the
// blank before the time.
inline constexpr std::size_t draped_values = 7;
std::size_t read_draped_line(std::string_view line, double (&values)[draped_values]);
// Bytes of one record of the binary trajectory: 17 doubles.
inline constexpr std::size_t sbet_record_size = 17 * sizeof(double);

}  // namespace tolvek::formats
