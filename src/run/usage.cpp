/*
 * Holds the fixed texts tolvek prints: the help, the version line and the hint for someone at a
 * terminal. Each function returns a view of a string literal, which lives as long as the program,
 * so callers may keep the view. Nothing here parses options or sets exit codes; the help only
 * describes them, so it must be kept in step with the code that does.
 */
#include "run/usage.hpp"

#include "tolvek/version.hpp"

namespace tolvek {

// A raw literal with the plain delimiter: any ")" followed by a quote inside the text would end it
// early and would need a delimiter of its own. The text runs from "usage:" to the line end before
// the closing delimiter; that last line end is part of the text, which is why the help path in
// program.cpp drops one character before printing. The indentation of the continuation lines is
// spaces, kept as typed.
std::string_view usage_text() {
    return R"(usage: tolvek < DIALOGUE
       tolvek --ins FILE --gps FILE --tau S [--window T0 T1] [--tshift S|auto]
              [--offset-warn S] [--gps-numbered] [--gps-resample | --no-gps-resample] [--ins-alt-height]
              [--output-dir DIR]
              [--margin S] [--lever-arm X,Y,Z] [--tau-up S] [--keep-ins-height]
              [--quality FILE] [--report FILE.html [--reference FILE]] [reading options]
       tolvek -h | --help | --version

tolvek drapes an INS track onto a GPS track: it forms the INS-minus-GPS
differences on a one-second grid, fills their gaps, smooths them forward and
backward with the time constant tau, and subtracts them from every INS record
of the window.

Without arguments the run parameters come from standard input, three lines:
  line 1  the INS file name
  line 2  the GPS file name
  line 3  t0 t1 tshift tau gpshead insalth, e.g. 10.5 12.0 15 60 F T

Options (the same values as the dialogue, read the same way):
  --ins FILE        INS track in any format tolvek reads (below); tolvek's own
                    layout: time (decimal hours), lat, lon, height, a1, a2, a3,
                    altheight
  --gps FILE        GPS track in any format tolvek reads (below); tolvek's own
                    layout: time (s, whole days are removed), lat, lon, height;
                    "-" for standard input, for --ins or --gps (not both)
  --tau S           draping time constant in seconds, required; 0 turns the smoothing off
  --window T0 T1    window on the INS time scale: decimal hours or hh:mm[:ss.s], or
                    seconds of the GPS week (138010s, or any number above 168) whose
                    whole days are removed as T0's; at most 72 h with the margins;
                    default: the span both files cover, from its first whole second
  --tshift S        seconds subtracted from every GPS time (default 0; without it,
                    a time offset of more than 1 s between the tracks stops the
                    run; --tshift 0 drapes the times as they are)
  --tshift auto     estimate the time offset between the tracks, then drape with it
  --offset-warn S   warn when the tracks look more than S seconds apart in time
                    (default 0.2)
  --gps-numbered    the GPS file has a header line and records: number lat lon height time
  --gps-resample    put the GPS on whole seconds first, whatever its rate; without
                    it, GPS with more than one record on most grid seconds (5 to 20
                    Hz receivers) is put on whole seconds
  --no-gps-resample
                    keep the GPS records as they are, the last of each grid second
  --ins-alt-height  take the INS height from the 8th value of each record
  --output-dir DIR  write the outputs into DIR (created if missing)
  --margin S        smooth over S more seconds on each side of the window, but write
                    only the window: clean window edges (2 to 3 times tau)
  --quality FILE    also write FILE, a CSV with one row per draped record: time,
                    gap_s (the GPS gap it lies in, s; 0 at a fix) and the
                    correction applied north, east, up in metres
  --report FILE     also write FILE, one self-contained HTML page of the run: the
                    inputs, window and options, the time offset, the warnings and
                    plots of the differences, the correction and the tracks
  --reference FILE  a trajectory of known truth: the report adds the accuracy
                    table and verdict of tolvek-accuracy (needs --report)
  -h, --help        this text
  --version         the version

The antenna and the heights:
  --lever-arm X,Y,Z
                    where the GNSS antenna sits from the INS reference point, in
                    metres in the body frame: X forward, Y right, Z down (3,-1,-2
                    is 3 m ahead, 1 m to the left and 2 m above it; at most 100 m).
                    Each GPS fix is moved to the INS point with the INS attitude
                    at its time, which the INS file must hold in degrees: a1 roll
                    (right wing down > 0), a2 pitch (nose up > 0), a3 heading
                    (clockwise from north); body to north-east-down is
                    Rz(heading) * Ry(pitch) * Rx(roll)
  --tau-up S        time constant of the up difference in seconds (default: tau);
                    0 leaves the up difference unsmoothed
  --keep-ins-height
                    the draped heights are the INS heights; the up difference is
                    still smoothed and written to tolvek.dif

Track files in other formats (solution files, NMEA, tables with a header row,
binary trajectories) are read as tolvek-convert reads them, detected from
their content; the run equals one on their conversion. Reading options, as
tolvek-convert takes them:
  --gps-from F, --ins-from F    the format of a track: solution, nmea, plain,
                    numbered, table, ins, sbet, draped (tolvek.pos) or gpx;
                    needed for a pipe whose format its first lines do not show
  --gps-columns L, --ins-columns L   table columns, e.g. time=gps_time,lat=latitude
  --date YYYY-MM-DD
                    UTC date at the start of an NMEA log (over the log's RMC and
                    ZDA dates, with a warning where they differ)
  --height msl      NMEA: the GGA altitude above mean sea level as the height, for
                    receivers without the geoid separation (default: ellipsoidal)
  --gps-utc, --ins-utc   the GPS or the INS track's times are UTC, whatever the
                    file says (a solution file's GPST): they are put on GPS time by
                    the leap seconds of their date; times without a date (tolvek's
                    layouts, SBET) by --leap-seconds, else those of --date, else
                    the latest count; times a file stamps as UTC are moved once
  --utc             both tracks' times are UTC: --gps-utc and --ins-utc
  --leap-seconds N  GPS - UTC in seconds for every date
  --max-gap S       longest interval --gps-resample bridges (default 1.2 s)
  --min-quality Q   GPS fixes of quality Q or better: fix, float, ppp, dgps, sbas, single
  --max-sd M        GPS fixes whose standard deviations are at most M metres
  --ins-day N       whole days removed from INS times (default: the first record's day)

Checks of the command line (the dialogue only warns):
  --max-difference M  refuse INS-GPS differences beyond M metres (default 5000)

Outputs: tolvek.pos (the draped INS records of the window) and tolvek.dif (the
smoothed differences north, east, up in metres, one line per second) in the
working directory or DIR; the report on standard output; warnings, the window
taken when --window is left out, and failures on standard error. A time offset
between the tracks (GPS times in UTC, a time zone, a latency) is estimated from
how the INS-GPS differences follow the velocity: above 1 s without --tshift it
stops the run, naming --ins-utc, --gps-utc or the --tshift to give; else it is
warned about.

Exit codes:
  0   complete run
  2   a mistake on the command line; nothing was read or written
  3   a track's format cannot be told, or an option contradicts the file
  4   a value that cannot be read (the file, line and text are named), or a
      track in another format holds no usable record
  5   the tracks cannot give a sound result: no time in common, an empty GPS
      track, a value beyond its column's range, differences beyond --max-difference,
      a time offset of more than 1 s between the tracks without --tshift
  8   an input file does not exist or is a directory, or its name is empty or
      too long
  12  an input file cannot be opened or ends too early, or an output cannot be written
  16  the window with its margins is longer than the grid takes (259200 seconds,
      72 h; 12 h from the dialogue): the message says where to split it
)";
}

// TOLVEK_VERSION is joined to "tolvek " as adjacent literals at compile time, so it must expand to
// a string literal.
std::string_view version_line() {
    return "tolvek " TOLVEK_VERSION;
}

// One line with no line end of its own; its example values are only an illustration and need not
// match those of the help text.
std::string_view terminal_hint() {
    return "tolvek: type three lines: the INS file name, the GPS file name, and t0 t1 tshift tau "
           "gpshead insalth (e.g. 10.5 12 0 30 F F); Ctrl-D ends the input early. To give them "
           "as options instead, see tolvek --help";
}

}  // namespace tolvek
