#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "tolvek/messages.hpp"
#include "tolvek/tracks.hpp"

namespace tolvek {

namespace formats {
class Input;
}

// The formats the library reads; `detect` tells them from the content.
enum class Format {
    detect,
    solution,   // GNSS solution file: % header lines, week and seconds or date and time
    nmea,       // NMEA 0183 GGA sentences, dated by RMC or ZDA
    plain,      // tolvek's GPS layout: time lat lon height
    numbered,   // tolvek's numbered GPS layout: a header line, then n lat lon height time
    table,      // a delimited table with a header row
    ins_plain,  // tolvek's INS layout: eight values, time in decimal hours
    sbet,       // binary trajectory, 17 little-endian doubles per record
    draped,     // tolvek's output tolvek.pos: the draped INS track, time in decimal hours
    gpx,        // GPX 1.0 or 1.1 track points with elevation and UTC time
};

// Solution quality as solution files number it (1 fix .. 6 PPP).
enum class Quality : unsigned char {
    none = 0,  // the source gives no quality
    fix = 1,
    float_ambiguity = 2,
    sbas = 3,
    dgps = 4,
    single = 5,
    ppp = 6,
    other = 7,   // dead reckoning, manual or simulated positions
    invalid = 8  // an NMEA "no fix"
};

// The height NMEA GGA sentences give.
enum class NmeaHeight {
    ellipsoid,  // altitude + geoid separation; a sentence without the separation is skipped
    msl,        // the altitude as given, above mean sea level (not the ellipsoid)
};

// A civil date of the proleptic Gregorian calendar.
struct Date {
    int year = 0;   // e.g. 2024
    int month = 0;  // 1..12
    int day = 0;    // 1..31
};

// How a track file is read: what tolvek-convert's options say, and tolvek's
// --gps-from, --ins-from and the options after them.
struct ReadOptions {
    Format from = Format::detect;        // the file's format; detect looks at its first bytes
    std::string columns;                 // table columns: role=name pairs, comma-separated
    bool utc = false;                    // the times are UTC, not GPS time: see below
    std::optional<Date> date;            // UTC date at the start of an NMEA log; when given,
                                         // it wins over the log's RMC and ZDA dates
    NmeaHeight height{};                 // NMEA: the height GGA gives (default ellipsoid)
    std::optional<int> leap_seconds;     // GPS - UTC, s, [0, 100]; default: the system's list
    bool resample = false;               // GPS: put on every whole second the fixes cover
    double max_gap = 1.2;                // s, > 0: longest interval resample bridges
    std::optional<Quality> min_quality;  // GPS: keep fixes of this quality or better
    std::optional<double> max_sd;        // GPS: keep fixes whose deviations are at most this, m
    std::optional<long> day;             // INS: whole days removed from the times (>= 0)
};
// With `utc`, every format's times are put on GPS time by GPS - UTC: dated
// times (a solution file labelled GPST, in week and seconds or in date and
// time; a table's ISO 8601 times without a zone, GPS-time counts, or seconds
// with a week column) by the count of their UTC day; times without a date
// (tolvek's layouts, tolvek.pos, the binary trajectory, a table's seconds
// without a week column) by `leap_seconds` when given, else the count on
// `date`, else the latest count of the leap-second list; the note on the
// reading says which. Times that a file stamps as UTC already (NMEA, GPX, a
// solution file labelled UTC or JST, a table's zone or Unix time) are put on
// GPS time once, with or without `utc`.

// Reads a GPS track from the file `path` ("-" for standard input) in any
// format the library reads. Foreign formats give exactly the values that
// tolvek-convert would write in tolvek's GPS layout; tolvek's own layouts are
// read as the draping reads them. The format's summary goes to `messages` as
// notes. Throws Error (its kind, and the message the programs give); a file
// without a record is refused (ErrorKind::implausible), as drape refuses it.
TOLVEK_API GpsTrack read_gps(const std::string& path, const ReadOptions& options = {},
                             const Messages& messages = {});

// Reads an INS track, as read_gps does; times in decimal hours.
TOLVEK_API InsTrack read_ins(const std::string& path, const ReadOptions& options = {},
                             const Messages& messages = {});

// The day of the first record of a GPS track file that names its date (GPS
// weeks, or calendar dates), in days from the GPS epoch: the day a drape of
// that file counts its hours from (date_of_gps_day gives its date). Throws
// Error, of ErrorKind::format for a file that names no date.
TOLVEK_API long first_gps_day(const std::string& path, const ReadOptions& options = {});

// What a track file holds.
enum class TrackKind { gps, ins };

// A track file opened once, to be looked at before it is read: a program that
// tells what a file holds from its content reads it once, standard input too.
class TOLVEK_API TrackFile {
  public:
    // The file `path` ("-": standard input), said in messages as its `role`
    // (e.g. "reference file"). Throws Error.
    TrackFile(const std::string& path, const std::string& role);
    ~TrackFile();
    TrackFile(TrackFile&&) noexcept;
    TrackFile& operator=(TrackFile&&) noexcept;

    // The file's first bytes (64 KiB at most), as detection looks at them.
    std::string_view head();
    // The format the file is read in as a track of `kind` with the format
    // detected; throws Error (ErrorKind::format) when none fits.
    Format format(TrackKind kind);
    // The track, as read_gps() and read_ins() read it. Once only.
    GpsTrack read_gps(const ReadOptions& options = {}, const Messages& messages = {});
    InsTrack read_ins(const ReadOptions& options = {}, const Messages& messages = {});

  private:
    std::unique_ptr<formats::Input> in_;
};

// Whether the first line that holds anything holds numbers only, as tolvek's
// own layouts begin.
TOLVEK_API bool numbers_first(std::string_view head);

}  // namespace tolvek
