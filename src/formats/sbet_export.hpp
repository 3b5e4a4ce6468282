#pragma once

#include <string>

#include "formats/export_time.hpp"
#include "formats/options.hpp"
#include "formats/records.hpp"
#include "formats/track_output.hpp"

namespace tolvek::formats {

// A GPS or INS track written as a binary trajectory, record by record as it
// is read: 17 little-endian doubles per record in the positions of
// sbet_layout.hpp. The time is in seconds of the GPS week, dated as the
// other exports date it (the input's own week, else --date); without either
// the input's own seconds are written. Latitude and longitude (in
// [-180, 180) degrees) go in radians, the height as read; INS records put
// a1..a3 (roll, pitch, platform heading in degrees) in radians. What a track
// does not hold (velocities, wander angle, accelerations, angular rates, and
// a GPS track's attitude) is written as 0; the alternative height is not
// written.
class SbetExport {
  public:
    SbetExport(TrackOutput& out, const Options& o, const LeapSeconds& leap);

    // week: the GPS week the record's time counts from, -1 when the input
    // names none.
    void put(const GpsFix& fix, long week);
    // in_hours: the record's time is in hours rather than seconds.
    void put(const InsRecord& rec, long week, bool in_hours);

    // Returns a one-line warning naming `input` when --date named a day other
    // than the first record's of the same GPS week; else nothing.
    std::string finish(const std::string& input) const;

  private:
    void put(double s, double lat, double lon, double h, const double (&attitude)[3], long week);

    TrackOutput& out_;
    ExportClock clock_;
    bool started_ = false;
};

// Whether a track read with times in hours (`in_hours`) can be written as a
// binary trajectory with these options: hours of the day need the date to
// become seconds of the GPS week. Throws the refusal (exit 3, naming `input`)
// when they cannot.
void check_sbet_times(const Options& o, bool in_hours, const std::string& input);

}  // namespace tolvek::formats
