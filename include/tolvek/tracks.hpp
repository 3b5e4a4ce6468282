#pragma once

#include <cstddef>
#include <vector>

#include "tolvek/export.hpp"

namespace tolvek {

// A column of doubles that the caller owns: value i at data[i * stride]. The
// library reads it in place and never keeps it beyond the call.
struct Column {
    const double* data = nullptr;
    std::ptrdiff_t stride = 1;  // in doubles; 1 for a contiguous array

    double operator[](std::size_t i) const { return data[static_cast<std::ptrdiff_t>(i) * stride]; }
};

// GPS positions in tolvek's GPS layout, one value of each record per column.
struct GpsColumns {
    std::size_t size = 0;  // records
    Column time;           // s on the GPS time scale, increasing: of the week, of the day, ...;
                           // drape removes the whole days of the first record
    Column lat;            // latitude, degrees [-90, 90]
    Column lon;            // longitude, degrees [-180, 360)
    Column height;         // height, metres; 9e9 or more marks a record without one
    long week = -1;        // GPS week the times count from when they are seconds of it (a
                           // dated file); -1 when not known
};

// INS records in tolvek's INS layout, one value of each record per column.
struct InsColumns {
    std::size_t size = 0;  // records
    Column time;           // s on the GPS time scale, increasing; drape removes the whole days
                           // of the first record (the window's scale, see Window)
    Column lat;            // latitude, degrees [-90, 90]
    Column lon;            // longitude, degrees [-180, 360)
    Column height;         // height, metres
    Column a1, a2, a3;  // passed through to the draped track unchanged (e.g. roll, pitch, heading)
    Column alt;         // alternative height, metres (DrapeOptions::alt_height takes it)
    long week = -1;     // GPS week the times count from when they are seconds of it (a
                        // dated file); -1 when not known
};

// A GPS track held by the library, as read_gps returns it.
struct GpsTrack {
    std::vector<double> time;    // s, on the file's own scale (see GpsColumns::time)
    std::vector<double> lat;     // degrees
    std::vector<double> lon;     // degrees
    std::vector<double> height;  // metres
    long week = -1;              // GPS week the times count from; -1: the file names none

    std::size_t size() const { return time.size(); }
    GpsColumns columns() const {
        return {size(), {time.data()}, {lat.data()}, {lon.data()}, {height.data()}, week};
    }
};

// An INS track held by the library, as read_ins returns it.
struct InsTrack {
    std::vector<double> time;        // s, on the file's own scale: of the week (a table, an
                                     // SBET), of the day (tolvek's layouts in decimal hours)
    std::vector<double> lat, lon;    // degrees
    std::vector<double> height;      // metres
    std::vector<double> a1, a2, a3;  // pass-through values, in the file's unit
    std::vector<double> alt;         // alternative height, metres
    long week = -1;                  // GPS week the times count from; -1: the file names none

    std::size_t size() const { return time.size(); }
    InsColumns columns() const {
        return {size(),      {time.data()}, {lat.data()}, {lon.data()}, {height.data()},
                {a1.data()}, {a2.data()},   {a3.data()},  {alt.data()}, week};
    }
};

// Where the day of an INS track's first time starts, s on its scale: the
// whole days drape removes from its times (none from a time no track has).
TOLVEK_API double day_start(double first_time);

// An INS time as decimal hours of the day that starts at `day_start` (s), as
// tolvek's INS layout and tolvek.pos hold it: rounded to 10 decimals of an
// hour within 1000 h, so that hours times 3600 come back as they were.
TOLVEK_API double hours_of_day(double seconds, double day_start);

// The times of an INS track as drape counts them: hours_of_day() from the
// day_start() of its first time.
TOLVEK_API std::vector<double> ins_hours(const InsTrack& track);

// Memory for columns of millions of values: a block of a megabyte or more
// starts on a 2 MiB boundary and is asked of the system in large pages where
// it gives them on request, so that filling it takes a few page faults
// instead of one per 4 KiB. Smaller blocks come from operator new as usual.
TOLVEK_API void* allocate_large(std::size_t bytes);
TOLVEK_API void free_large(void* block, std::size_t bytes) noexcept;

template <class T>
struct LargeAllocator {
    using value_type = T;
    LargeAllocator() = default;
    template <class U>
    LargeAllocator(const LargeAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) { return static_cast<T*>(allocate_large(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { free_large(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const LargeAllocator<U>&) const noexcept {
        return true;
    }
};

// A column of values the library allocates for a result.
using LargeColumn = std::vector<double, LargeAllocator<double>>;

// The draped INS records of the window: each INS record with the smoothed
// differences, interpolated to its time, subtracted from its position.
struct DrapedTrack {
    LargeColumn time;        // s, the INS record's time as given
    LargeColumn lat, lon;    // degrees
    LargeColumn height;      // metres (the INS height, or its alternative one)
    LargeColumn a1, a2, a3;  // the INS record's pass-through values
    // s, whole days: where the INS track's day starts on its time scale;
    // tolvek.pos counts its decimal hours from here.
    double day_start = 0.0;

    std::size_t size() const { return time.size(); }
};

}  // namespace tolvek
