#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tolvek/export.hpp"
#include "tolvek/messages.hpp"
#include "tolvek/tracks.hpp"

namespace tolvek {

// The processing window, decimal hours on the INS time scale.
struct Window {
    double t0 = 0.0;  // start
    double t1 = 0.0;  // end, >= t0; with the margins at most 43200 grid seconds
};

// What a run is asked to do: the dialogue's values and the command line's options.
struct DrapeOptions {
    std::optional<Window> window;  // none: the span both tracks cover, on whole seconds
    double tau = 0.0;              // draping time constant, s; 0 or less turns smoothing off
    double tshift = 0.0;           // s, subtracted from every GPS time (GPS later than INS: > 0)
    double margin = 0.0;           // s, whole, >= 0: the grid reaches this far beyond the window
    bool alt_height = false;       // INS height from the alternative height (`alt`)
    // Metres: a horizontal or vertical INS-GPS difference beyond this ends the
    // call (ErrorKind::implausible): swapped columns, a wrong time scale or the wrong
    // file. Infinity turns the check off.
    double max_difference = 5000.0;

    // The time offset between the tracks, estimated from how the differences
    // follow the velocity: warned about above offset_warn seconds; with
    // tshift_auto, added to tshift (the tracks are draped twice).
    bool tshift_auto = false;
    double offset_warn = 0.2;
};

// The differences on the grid seconds of the window, INS minus GPS.
struct Differences {
    std::vector<double> time;                         // decimal hours: t0, t0 + 1 s, ... t1
    std::vector<double> north, east, up;              // smoothed, metres (what tolvek.dif holds)
    std::vector<double> raw_north, raw_east, raw_up;  // gap-filled, before smoothing, metres
    std::vector<std::uint8_t> filled;  // 1 where the second had no INS-GPS difference

    std::size_t size() const { return time.size(); }
};

// The numbers of the run's report.
struct DrapeReport {
    Window window;                      // the window draped, decimal hours
    bool window_found = false;          // taken from the tracks' common span
    std::int64_t gps_read = 0;          // GPS records read
    std::int64_t ins_in_window = 0;     // INS records draped
    std::int64_t filled_seconds = 0;    // grid seconds without a difference, filled
    double max_error = 0.0;             // largest horizontal INS-GPS separation, metres
    double max_error_time = 0.0;        // hours after t0 of its first occurrence; 0 when none
    double drift = 0.0;                 // max_error over its time, nautical miles per hour
    std::vector<std::string> warnings;  // the warnings of the run, in order

    // The time offset left between the tracks after tshift, seconds, in
    // tshift's sense (GPS times ahead of the INS: > 0), and its standard error.
    double tshift = 0.0;                 // s, the tshift applied: with tshift_auto, the estimate's
    bool time_offset_estimated = false;  // false: too little motion in common to tell
    double time_offset = 0.0;
    double time_offset_sd = 0.0;
};

struct DrapeResult {
    DrapedTrack draped;
    Differences differences;
    DrapeReport report;
};

// Drapes an INS track onto a GPS track held in memory. The columns are read
// in place. Progress lines and warnings go to `messages` as the command line
// prints them. Throws Error with the kind and message the command line
// gives for the same tracks.
TOLVEK_API DrapeResult drape(const InsColumns& ins, const GpsColumns& gps,
                             const DrapeOptions& options, const Messages& messages = {});

// tolvek.pos and tolvek.dif of a result, byte for byte as the command line
// writes them, in `folder` (made when missing). Throws Error.
TOLVEK_API void write_pos(const DrapedTrack& draped, const std::string& path);
TOLVEK_API void write_dif(const Differences& differences, const std::string& path);
TOLVEK_API void write_outputs(const DrapeResult& result, const std::string& folder);

}  // namespace tolvek
