#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tolvek/constants.hpp"
#include "tolvek/export.hpp"
#include "tolvek/messages.hpp"
#include "tolvek/read.hpp"
#include "tolvek/tracks.hpp"

namespace tolvek {

// The processing window, seconds on the INS track's time scale (seconds of
// the week for a track in seconds of the week). A window of a track whose
// times are of a later day than the first (86400 s or more) may also be given
// in seconds of that track's first day: what lies before the start of that
// day is taken so.
struct Window {
    double start = 0.0;  // s
    double end = 0.0;    // s, >= start; with the margins within DrapeOptions::grid_points
};

// A window in decimal hours of the INS track's day, as people type it.
struct HourWindow {
    double t0 = 0.0;  // h
    double t1 = 0.0;  // h
};

// Where the GNSS antenna sits from the INS reference point, metres, in the
// INS body frame: x forward, y right, z down. The body frame turns with the
// INS attitude a1 roll, a2 pitch, a3 heading (degrees; heading clockwise from
// north), applied heading first, then pitch, then roll.
struct LeverArm {
    double x = 0.0;  // m, forward
    double y = 0.0;  // m, right
    double z = 0.0;  // m, down
};

// What a drape is asked to do.
struct DrapeOptions {
    std::optional<Window> window;  // none: the span both tracks cover, on whole seconds
    // The window in decimal hours instead, as a program that takes hours from
    // people passes it on (tolvek's dialogue): taken as given, as seconds
    // cannot always carry every such number exactly. Ignored with `window`.
    std::optional<HourWindow> window_hours;
    // Draping time constant, s, finite, >= 0; 0 turns the smoothing off. Required.
    std::optional<double> tau;
    // s, finite: subtracted from every GPS time (GPS later than INS: > 0).
    // None: 0, and a time offset the tracks show beyond a second (see
    // tshift_auto) ends the call (ErrorKind::implausible) instead of draping
    // a track that far off; 0 drapes the times as they are.
    std::optional<double> tshift{};
    double margin = 0.0;      // s, finite, >= 0: the grid reaches this far beyond the window
    bool alt_height = false;  // INS height from the alternative height (`alt`)
    // Metres, > 0: a horizontal or vertical INS-GPS difference beyond this ends
    // the call (ErrorKind::implausible): swapped columns, a wrong time scale or
    // the wrong file. Infinity turns the check off.
    double max_difference = 5000.0;
    // false: tracks that cannot give a sound result (values out of range, no
    // time in common, differences beyond max_difference) are draped as they
    // are, with a warning where one applies, instead of refused; and, as
    // tolvek's dialogue reads, the GPS reading ends at its first record after
    // the window, even one whose time jumps ahead of the records after it
    // (true passes over such a record, with a warning, and reads on).
    bool refuse_unsound = true;

    // The time offset between the tracks, estimated from how the differences
    // follow the velocity: warned about above offset_warn seconds (>= 0;
    // infinity: never); refused above a second when no tshift is given and
    // refuse_unsound; with tshift_auto, added to tshift (the tracks are then
    // read and draped twice) unless it lies within three standard errors of 0.
    bool tshift_auto = false;
    double offset_warn = 0.2;

    // One-second grid points the window and its margins may take, 1 to
    // long_grid_points (72 h); tolvek's dialogue keeps to max_grid_points
    // (12 h). A longer window ends the call (ErrorKind::capacity).
    std::int32_t grid_points = long_grid_points;

    // Each GPS fix moved from the antenna to the INS reference point before
    // the differences are formed; needs an INS track with attitude.
    std::optional<LeverArm> lever_arm{};
    // The up difference smoothed with its own time constant, s, finite,
    // >= 0 (0: not smoothed); none: tau.
    std::optional<double> tau_up{};
    // The draped height is the INS height, uncorrected; the up difference
    // is still formed, smoothed and returned.
    bool keep_ins_height = false;
    // A GPS file with more than one record on most grid seconds (a receiver
    // logging faster than once a second) is read on whole seconds, as
    // ReadOptions::resample reads it, so that each grid second holds a
    // position taken at it; false keeps the records as they are, and each
    // grid second the last of its records, up to half a second away.
    // Draping files only: tracks in memory are draped as given.
    bool resample_fast_gps = true;
    // Also the quality of each draped record (DrapeResult::quality, or the
    // file DrapeFiles::quality).
    bool quality = false;
};

// The differences on the grid seconds of the window, INS minus GPS.
struct Differences {
    // s, on the INS track's time scale: the window's start, + 1 s, ... its end
    std::vector<double> time;
    std::vector<double> north, east, up;              // smoothed, metres (what tolvek.dif holds)
    std::vector<double> raw_north, raw_east, raw_up;  // gap-filled, before smoothing, metres
    std::vector<std::uint8_t> filled;  // 1 where the second had no INS-GPS difference
    // s, whole days: where the INS track's day starts on its time scale;
    // tolvek.dif counts its decimal hours from here.
    double day_start = 0.0;

    std::size_t size() const { return time.size(); }
};

// The numbers of the run's report. Times are seconds on the INS track's scale.
struct DrapeReport {
    Window window;                      // the window draped
    bool window_found = false;          // taken from the tracks' common span
    std::int64_t gps_read = 0;          // GPS records read
    std::int64_t ins_in_window = 0;     // INS records draped
    std::int64_t filled_seconds = 0;    // grid seconds without a difference, filled
    double max_error = 0.0;             // largest horizontal INS-GPS separation, metres
    double max_error_after = 0.0;       // s after the window's start of its first occurrence;
                                        // 0 when none
    double drift = 0.0;                 // max_error over that time, nautical miles per hour
    std::vector<std::string> warnings;  // the warnings of the run, in order
    // s, whole days: what each track's times lost to meet on one day (the
    // start of the day of its first record; 0 for tolvek's hour layouts).
    double gps_day_start = 0.0;
    double ins_day_start = 0.0;
    // The day the draped hours count from (tolvek.pos's hour 0 is its
    // midnight, GPS time), in days from the GPS epoch: date_of_gps_day() gives
    // its date, / 7 its GPS week, % 7 its day in the week (0 Sunday). Known
    // when a track's file names its date (the INS track's first, else the
    // GPS track's); -1 otherwise.
    long draped_day = -1;

    // The time offset left between the tracks after tshift, seconds, in
    // tshift's sense (GPS times ahead of the INS: > 0), and its standard error.
    double tshift = 0.0;                 // s, the tshift applied: with tshift_auto, the estimate's
    bool time_offset_estimated = false;  // false: too short an overlap, too little motion,
                                         // or differences too scattered to tell
    double time_offset = 0.0;
    double time_offset_sd = 0.0;
};

// How much to trust each draped record, one row per record of the draped
// track, in its order.
struct DrapeQuality {
    LargeColumn time;   // s, the record's time as in the draped track
    LargeColumn gap;    // s, the length of the GPS gap the record lies in; 0 at a GPS fix
    LargeColumn north;  // m, the correction applied: draped minus INS position, northward
    LargeColumn east;   // m, eastward
    LargeColumn up;     // m, upward

    std::size_t size() const { return time.size(); }
};

struct DrapeResult {
    DrapedTrack draped;
    DrapeQuality quality;  // empty unless DrapeOptions::quality
    Differences differences;
    DrapeReport report;
};

// Drapes an INS track onto a GPS track held in memory. The columns are read
// in place. Progress lines (the run's report), warnings and notes go to
// `messages`. Throws Error; ErrorKind::bad_value for a time that is not a
// finite number, for rows not in time order (more than a quarter of them go
// back in time: sort them) and for a first row whose time jumps ahead of the
// rows after it. A few rows out of line are passed over with a warning.
TOLVEK_API DrapeResult drape(const InsColumns& ins, const GpsColumns& gps,
                             const DrapeOptions& options, const Messages& messages = {});

// Two track files, read as they stream by, and the folder the outputs go to.
struct DrapeFiles {
    std::string ins;  // INS track file
    std::string gps;  // GPS track file
    ReadOptions ins_reading, gps_reading;
    std::string folder;   // where tolvek.pos and tolvek.dif go (made when missing); empty: here
    std::string quality;  // the quality CSV's path (with DrapeOptions::quality); empty: none
};

// Drapes the INS track of a file onto the GPS track of another and writes
// tolvek.pos and tolvek.dif, however long the tracks: the INS records are
// never all held in memory. The outputs take their names only when the call
// succeeds; a window too long for one run (ErrorKind::capacity) leaves both
// empty. With tshift_auto the files are read twice and must not be pipes.
// Throws Error.
TOLVEK_API DrapeReport drape(const DrapeFiles& files, const DrapeOptions& options,
                             const Messages& messages = {});

// tolvek.pos and tolvek.dif of a result, byte for byte as the file drape
// writes them, in `folder` (made when missing). Columns of unequal lengths
// are refused (ErrorKind::usage) before anything is written. Throws Error.
TOLVEK_API void write_pos(const DrapedTrack& draped, const std::string& path);
TOLVEK_API void write_dif(const Differences& differences, const std::string& path);
TOLVEK_API void write_outputs(const DrapeResult& result, const std::string& folder);

}  // namespace tolvek
