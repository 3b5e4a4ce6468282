/*
 * Tests the calendar and time helpers: day counts from the GPS epoch and back, strict parsing of
 * dates and times of day, the week clock's first-week rule, leap-second counts from the kept table
 * and from the system list, and resampling of fixes onto whole seconds. The resampler tests share
 * two helpers, resampled and at, which push fixes one at a time and collect whatever the resampler
 * emits.
 */
#include "formats/calendar.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "formats/clock.hpp"
#include "formats/leap_seconds.hpp"
#include "formats/resample.hpp"

namespace tolvek::formats {
namespace {

// Each case checks both directions: gps_days gives the count, and date_of turns the count back
// into the same date. This covers a day before the epoch (-1) and a leap day.
TEST(Calendar, DaysFromTheGpsEpochBothWays) {
    const struct {
        Date date;
        long days;
    } cases[] = {{{1980, 1, 6}, 0},     {{1980, 1, 5}, -1},    {{1980, 3, 1}, 55},
                 {{2000, 2, 29}, 7359}, {{2017, 1, 1}, 13510}, {{2100, 3, 1}, 43884}};
    for (const auto& c : cases) {
        EXPECT_EQ(gps_days(c.date), c.days) << format_date(c.date);
        const Date back = date_of(c.days);
        EXPECT_EQ(format_date(back), format_date(c.date));
    }
    // 2017-01-01 is the Sunday that starts GPS week 1930.
    EXPECT_EQ(gps_days({2017, 1, 1}), 1930 * 7);
}

TEST(Calendar, DatesAndTimesOfDayParseOnlyWhenValid) {
    Date d;
    EXPECT_TRUE(parse_date("2016/12/31", d));
    EXPECT_TRUE(parse_date("2000-02-29", d));
    // Each bad date fails on one point: 29 February in a non-leap year, month 13, day 32, mixed
    // separators, or a two-digit year.
    for (const char* bad : {"2001-02-29", "2016-13-01", "2016-12-32", "2016-12/31", "16-12-31"})
        EXPECT_FALSE(parse_date(bad, d)) << bad;
    double s = 0;
    EXPECT_TRUE(parse_time_of_day("23:59:60.500", s));  // a leap second keeps its 60
    // 23 h, 59 min and 60.5 s make 82800 + 3540 + 60.5 = 86400.5 s.
    EXPECT_DOUBLE_EQ(s, 86400.5);
    // These fail on hour 24, minute 60, missing seconds, signed seconds, and a one-digit hour.
    for (const char* bad : {"24:00:00", "12:60:00", "12:00", "12:00:+5", "1:00:00"})
        EXPECT_FALSE(parse_time_of_day(bad, s)) << bad;
}

TEST(WeekClock, TheFirstTimeSetsTheWeekUnlessItIsBeyondAnyTrack) {
    const struct {
        double sow;  // s
        long week;   // the week of the scale
    } cases[] = {
        {5.0, 2097},
        {2 * seconds_per_week + 5.0, 2099},
        {-1.0, 2096},
        // Seconds beyond any track's (1e12 and on) leave the week as given.
        {1e12, 2097},
        {1e300, 2097},
        {-1e300, 2097},
    };
    for (const auto& c : cases) {
        WeekClock clock;
        // Only the first call fixes the week. A negative second of the week falls in the week
        // before, and two weeks' seconds plus 5 fall two weeks later.
        clock.at(2097, c.sow);
        EXPECT_EQ(clock.first_week(), c.week) << c.sow;
        // Later times come out as seconds from the first week's start. For a first week of 2096,
        // 60 s of week 2097 gives seconds_per_week + 60.
        EXPECT_EQ(clock.at(2097, 60.0),
                  static_cast<double>(2097 - c.week) * seconds_per_week + 60.0);
    }
}

TEST(LeapSeconds, CountsChangeAtUtcMidnight) {
    const LeapSeconds kept = LeapSeconds::builtin();
    EXPECT_EQ(kept.at(gps_days({1980, 1, 6})), 0);
    EXPECT_EQ(kept.at(gps_days({1981, 6, 30})), 0);
    EXPECT_EQ(kept.at(gps_days({1981, 7, 1})), 1);
    EXPECT_EQ(kept.at(gps_days({2016, 12, 31})), 17);
    EXPECT_EQ(kept.at(gps_days({2017, 1, 1})), 18);
    EXPECT_EQ(LeapSeconds::fixed(5).at(gps_days({2024, 1, 1})), 5);
}

TEST(LeapSeconds, SystemListAgreesWithTheKeptTable) {
    // Skips rather than fails when the default list is absent.
    if (!std::filesystem::exists(LeapSeconds::default_file)) GTEST_SKIP() << "no leap-second list";
    const LeapSeconds system = LeapSeconds::load();
    const LeapSeconds kept = LeapSeconds::builtin();
    ASSERT_EQ(system.source(), LeapSeconds::default_file);
    for (long day = 0; day <= gps_days({2024, 1, 1}); ++day)
        ASSERT_EQ(system.at(day), kept.at(day)) << format_date(date_of(day));
    // An unreadable path falls back to the kept table, which shows in its source.
    EXPECT_EQ(LeapSeconds::load("/nonexistent/leap-seconds.list").source(), kept.source());
}

std::vector<GpsFix> resampled(const std::vector<GpsFix>& in, double max_gap) {
    Resampler r(max_gap);
    std::vector<GpsFix> out;
    for (const auto& f : in) r.push(f, [&](const GpsFix& g) { out.push_back(g); });
    return out;
}

GpsFix at(double t, double lat, double lon = 0, double h = 0) {
    GpsFix f;
    f.time = t;
    f.lat = lat;
    f.lon = lon;
    f.h = h;
    return f;
}

TEST(Resampler, InterpolatesBetweenCloseFixesAndKeepsFixesOnWholeSeconds) {
    // 5 Hz a little after each tenth: every whole second lies between two fixes.
    std::vector<GpsFix> in;
    for (int k = 0; k < 16; ++k) in.push_back(at(100.005 + 0.2 * k, k, 2.0 * k, 10.0 + k));
    const auto out = resampled(in, 1.2);
    ASSERT_EQ(out.size(), 3u);
    for (int s = 0; s < 3; ++s) {
        EXPECT_EQ(out[s].time, 101.0 + s);
        // At s = 0 the time is 101.0, so k = (1 - 0.005) / 0.2 = 4.975, giving lat 4.975, lon 9.95
        // and h 14.975.
        const double k = (1.0 + s - 0.005) / 0.2;  // position index at that second
        EXPECT_NEAR(out[s].lat, k, 1e-9);
        EXPECT_NEAR(out[s].lon, 2 * k, 1e-9);
        EXPECT_NEAR(out[s].h, 10 + k, 1e-9);
    }
    // 1 Hz on whole seconds passes unchanged, bit for bit.
    const std::vector<GpsFix> whole{at(7, 45.1234567891), at(8, 45.2), at(9, 45.3)};
    const auto same = resampled(whole, 1.2);
    ASSERT_EQ(same.size(), 3u);
    // Exact equality: fixes already on whole seconds are not interpolated.
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(same[i].lat, whole[i].lat);
}

TEST(Resampler, LeavesOutSecondsOfLongerGaps) {
    // 10.5 -> 11.5 is bridged; 11.5 -> 14.5 is not; 14.5 -> 15.0 ends on a second.
    const auto out = resampled({at(10.5, 0), at(11.5, 1), at(14.5, 4), at(15.0, 5)}, 1.2);
    // The 3 s gap is over max_gap 1.2, so seconds 12 to 14 are left out; 11.0 lies midway, giving
    // lat 0.5.
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].time, 11.0);
    EXPECT_DOUBLE_EQ(out[0].lat, 0.5);
    EXPECT_EQ(out[1].time, 15.0);
    EXPECT_EQ(out[1].lat, 5.0);
    // A larger --max-gap bridges it.
    EXPECT_EQ(resampled({at(10.5, 0), at(11.5, 1), at(14.5, 4)}, 3.5).size(), 4u);
}

}  // namespace
}  // namespace tolvek::formats
