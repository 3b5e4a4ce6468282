#pragma once

#include <cstddef>
#include <string>

namespace tolvek::formats {

// Why a record was not used.
enum class Skip : unsigned char {
    unreadable,    // a line or field that does not parse
    comment,       // a comment line ('#') where the format has none of its own
    bad_checksum,  // an NMEA sentence whose checksum does not match (or is missing)
    no_fix,        // a receiver record without a position
    no_geoid,      // an NMEA GGA without the geoid separation
    out_of_range,  // a latitude, longitude, height or time outside its range
    backwards,     // a time at or before the previous record's
    out_of_line,   // a time far ahead of the records before and after it
    no_quality,    // no quality value where min_quality needs one
    low_quality,   // quality below min_quality
    large_sd,      // a standard deviation above max_sd, or none given
    incomplete,    // a binary record cut short by the end of the file
    no_time,       // a GPX track point without a time
    no_height,     // a GPX track point without an elevation
    none,          // not skipped; not counted
};
inline constexpr std::size_t skip_kinds = 14;

// What was skipped, said of one record or of several, e.g. "comment line".
const char* skip_text(Skip s, bool plural);

// Records in a row without a usable one after which a reading stops: far
// more than a file holds between two usable records (87 minutes of a 200 Hz
// trajectory, 29 hours of 10 Hz NMEA without a fix), so that an endless input
// of anything else (/dev/zero, /dev/urandom) ends.
inline constexpr long max_unusable_run = 1L << 20;

// Thrown by Tally::skip at the max_unusable_run-th record skipped in a row.
struct UnusableRun {
    long first;  // line (or record) of the first of them
};

// Counts of a conversion, for the summary.
struct Tally {
    long read = 0;     // data records (lines or binary records) met
    long kept = 0;     // input records that passed every check
    long other = 0;    // records read that hold no position by their kind (NMEA RMC, GSV, ...);
                       // read = kept + other + total_skipped()
    long written = 0;  // records written (after resampling)
    struct Count {
        long count = 0;
        long first = 0;    // line (or record) number of the first
        std::string note;  // what was wrong with the first, where the reader says
    } skipped[skip_kinds];

    // Counts a record skipped; `first` keeps the lowest line, as the time
    // checks may settle a record after a later one.
    void skip(Skip s, long line) {
        Count& c = skipped[static_cast<std::size_t>(s)];
        if (c.count++ == 0 || line < c.first) c.first = line;
        if (unusable++ == 0) unusable_from = line;
        if (unusable == max_unusable_run) throw UnusableRun{unusable_from};
    }
    // The same with a note for the first; `note` is called only then, so
    // later records cost no text.
    template <class Note>
    void skip(Skip s, long line, Note&& note) {
        if (skipped[static_cast<std::size_t>(s)].count == 0)
            skipped[static_cast<std::size_t>(s)].note = note();
        skip(s, line);
    }
    long total_skipped() const;
    // A record has come in time order: the run of skipped records ends.
    void in_line() { unusable = 0; }

  private:
    long unusable = 0;  // records skipped since the last one in time order
    long unusable_from = 0;
};

}  // namespace tolvek::formats
