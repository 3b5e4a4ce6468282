#include "formats/export_time.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace tolvek::formats {
namespace {

std::string iso(long day, std::int64_t ms) {
    char text[iso_time_size];
    return {text, put_iso_time(text, day, ms)};
}

// The calendar a track's times get from the input's GPS week or from --date,
// and UTC across the leap second inserted at the end of 2016.
TEST(ExportClock, DatesFromTheWeekOrTheDateAndUtcAcrossALeapSecond) {
    const LeapSeconds table = LeapSeconds::builtin();
    const struct {
        long week;                 // the input's own GPS week, -1 for none
        std::optional<Date> date;  // --date
        double first, s;           // the first record's time and the one looked at, s
        const char* gpst;
        const char* utc;
        long gps_week;
        double sow;
    } cases[] = {
        // A week from the input: UTC is 17 s behind until 23:59:60 has passed.
        {1930, {}, 16.5, 16.5, "2017-01-01T00:00:16.500", "2016-12-31T23:59:59.500", 1930, 16.5},
        {1930, {}, 16.5, 17.5, "2017-01-01T00:00:17.500", "2016-12-31T23:59:60.500", 1930, 17.5},
        {1930, {}, 16.5, 18.0, "2017-01-01T00:00:18.000", "2017-01-01T00:00:00.000", 1930, 18.0},
        // Times count on past the end of the week; rounding to the millisecond
        // carries into the next day.
        {1930,
         {},
         0,
         604800.0 + 3600.0,
         "2017-01-08T01:00:00.000",
         "2017-01-08T00:59:42.000",
         1931,
         3600.0},
        {1930,
         {},
         0,
         86399.9996,
         "2017-01-02T00:00:00.000",
         "2017-01-01T23:59:42.000",
         1930,
         86399.9996},
        // --date (a Wednesday): seconds of that day when the first lies within
        // a day, else seconds of its GPS week; a given week wins over it.
        {-1, Date{2024, 2, 7}, 36000, 36000, "2024-02-07T10:00:00.000", "2024-02-07T09:59:42.000",
         2300, 3 * 86400.0 + 36000},
        {-1, Date{2024, 2, 7}, 300000, 300000, "2024-02-07T11:20:00.000", "2024-02-07T11:19:42.000",
         2300, 300000},
        {1930, Date{2024, 2, 7}, 16.5, 16.5, "2017-01-01T00:00:16.500", "2016-12-31T23:59:59.500",
         1930, 16.5},
    };
    for (const auto& c : cases) {
        ExportClock clock(c.date, table);
        clock.start(c.week, c.first);
        ASSERT_TRUE(clock.dated());
        const Stamp t = clock.at(c.s);
        EXPECT_EQ(iso(t.gps_day, t.gps_ms), c.gpst) << c.s;
        EXPECT_EQ(iso(t.utc_day, t.utc_ms), c.utc) << c.s;
        EXPECT_EQ(t.week, c.gps_week) << c.s;
        EXPECT_DOUBLE_EQ(t.sow, c.sow) << c.s;
    }
}

TEST(ExportClock, WithoutAWeekOrADateTheTimesStayTheInputsOwn) {
    ExportClock clock({}, LeapSeconds::builtin());
    clock.start(-1, 138001.5);
    EXPECT_FALSE(clock.dated());
    const Stamp t = clock.at(138002.25);
    EXPECT_FALSE(t.dated);
    EXPECT_EQ(t.seconds, 138002.25);
}

TEST(ExportClock, AFixedLeapSecondCountHoldsForEveryDate) {
    ExportClock clock(Date{1990, 6, 1}, LeapSeconds::fixed(18));
    clock.start(-1, 0.5);
    const Stamp t = clock.at(0.5);
    EXPECT_EQ(iso(t.utc_day, t.utc_ms), "1990-05-31T23:59:42.500");
}

}  // namespace
}  // namespace tolvek::formats
