// The library's own checks of what its callers give it: reading options out
// of range or for the other kind of track, sizes no memory holds, its version.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <functional>
#include <new>
#include <string>

#include "tolvek/tolvek.hpp"

namespace tolvek {
namespace {

std::string scenario_gps() {
    return std::string(SCENARIO_DIR) + "/tau_positive/input/gps.dat";
}

ReadOptions with(const std::function<void(ReadOptions&)>& set) {
    ReadOptions o;
    set(o);
    return o;
}

// Each refusal is a usage error naming the option as ReadOptions spells it,
// never a command line's flag, and comes before the file is looked at: the
// file named here does not exist.
TEST(ReadingOptions, RefusedBeforeTheFileIsOpened) {
    const struct {
        bool gps;  // read_gps, else read_ins
        ReadOptions options;
        const char* says;
    } cases[] = {
        {true, with([](auto& o) { o.leap_seconds = INT_MAX; }), "leap_seconds 2147483647"},
        {true, with([](auto& o) { o.leap_seconds = -1; }), "leap_seconds -1"},
        {true, with([](auto& o) {
             o.date = Date{2024, 13, 45};
         }),
         "date 2024-13-45"},
        {true, with([](auto& o) {
             o.date = Date{2023, 2, 29};
         }),
         "date 2023-2-29"},
        {true, with([](auto& o) { o.min_quality = Quality(200); }), "min_quality 200"},
        {true, with([](auto& o) { o.min_quality = Quality::none; }), "min_quality 0"},
        {true, with([](auto& o) { o.max_gap = -1; }), "max_gap -1"},
        {true, with([](auto& o) { o.max_gap = INFINITY; }), "max_gap inf"},
        {true, with([](auto& o) { o.max_sd = NAN; }), "max_sd nan"},
        {true, with([](auto& o) { o.max_sd = 0; }), "max_sd 0"},
        {true, with([](auto& o) { o.day = 0; }), "day is for INS tracks only"},
        {false, with([](auto& o) { o.day = -1; }), "day -1"},
        {false, with([](auto& o) { o.min_quality = Quality::fix; }), "min_quality is for GPS"},
        {false, with([](auto& o) { o.max_sd = 1.0; }), "max_sd is for GPS"},
        {false, with([](auto& o) { o.resample = true; }), "resample is for GPS"},
        {false, with([](auto& o) { o.height = NmeaHeight::msl; }), "height msl is for GPS"},
    };
    for (const auto& c : cases) {
        try {
            if (c.gps)
                read_gps("no/such/file", c.options);
            else
                read_ins("no/such/file", c.options);
            ADD_FAILURE() << c.says << ": not refused";
        } catch (const Error& e) {
            const std::string what = e.what();
            EXPECT_EQ(e.kind(), ErrorKind::usage) << c.says << ": " << what;
            EXPECT_NE(what.find(c.says), std::string::npos) << what;
            EXPECT_EQ(what.find("--"), std::string::npos) << what;
        }
    }
}

TEST(ReadingOptions, EdgesOfTheRangesAreTaken) {
    ReadOptions o;
    o.leap_seconds = 100;
    o.date = Date{2024, 2, 29};
    o.max_gap = 0.001;
    EXPECT_GT(read_gps(scenario_gps(), o).size(), 0u);
    o.leap_seconds = 0;
    EXPECT_GT(read_gps(scenario_gps(), o).size(), 0u);
}

// A size that rounding up to whole large pages would wrap past zero is
// refused as operator new refuses it, not answered with a block of 0 bytes.
TEST(LargeAllocation, SizeBeyondAnyMemoryIsRefused) {
    for (std::size_t bytes : {SIZE_MAX, SIZE_MAX - (std::size_t{1} << 20)})
        EXPECT_THROW(allocate_large(bytes), std::bad_alloc) << bytes;
}

TEST(Version, TheLibrarysIsTheHeaders) {
    EXPECT_STREQ(version(), TOLVEK_VERSION);
    EXPECT_EQ(std::to_string(TOLVEK_VERSION_MAJOR) + "." + std::to_string(TOLVEK_VERSION_MINOR) +
                  "." + std::to_string(TOLVEK_VERSION_PATCH),
              TOLVEK_VERSION);
}

}  // namespace
}  // namespace tolvek
