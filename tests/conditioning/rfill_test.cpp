/*
 * Checks that rfill replaces the missing points of a one-based Series in place and reports how
 * many it filled and the longest gap. Each case compares the filled values bit for bit and both
 * counts with fixed expectations. Other tests show that the counts describe only the latest call
 * and that an empty or negative grid changes nothing.
 */
#include "conditioning/rfill.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "series_util.hpp"

namespace tolvek {
namespace {

// A short name for the missing marker, so the case tables stay readable.
constexpr double r = rmiss;
const double nan = std::numeric_limits<double>::quiet_NaN();
const double inf = std::numeric_limits<double>::infinity();

// Bit for bit, NaN equal to NaN: the order of operations of a filled value
// is fixed, so a tolerance would let a reordering through.
void expect_points(const std::vector<double>& got, const std::vector<double>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        // NaN compares unequal to itself, so a NaN expectation checks only that the result is NaN,
        // whatever its payload.
        if (std::isnan(want[i])) {
            EXPECT_TRUE(std::isnan(got[i])) << "point " << i + 1;
        } else {
            // Comparing bit patterns also tells 0.0 from -0.0, which == would not.
            EXPECT_EQ(std::bit_cast<std::uint64_t>(got[i]), std::bit_cast<std::uint64_t>(want[i]))
                << "point " << i + 1 << ": " << got[i] << " for " << want[i];
        }
    }
}

TEST(Rfill, Cases) {
    struct Case {
        std::vector<double> in, out;
        std::int32_t nfill, maxgap;
    } cases[] = {
        {{1, 2, 3}, {1, 2, 3}, 0, 0},
        {{r, r, 3, 4}, {3, 3, 3, 4}, 2, 3},
        {{1, 2, r, r}, {1, 2, 2, 2}, 2, 2},
        {{1, r, r, 4}, {1, 2, 3, 4}, 2, 2},
        {{r, 2, r, r, r, 6, r, r}, {2, 2, 3, 4, 5, 6, 6, 6}, 6, 3},
        {{r, 5, 6}, {5, 5, 6}, 1, 2},
        {{1, r, -2, r, r, r, r, 9, r}, {1, -0.5, -2, 0.2, 2.4, 4.6, 6.8, 9, 9}, 6, 4},
        // Each weighted value added to the other, the sum divided last.
        {{0.3, r, r, 1.1}, {0.3, (0.3 * 2 + 1.1 * 1) / 3, (0.3 * 1 + 1.1 * 2) / 3, 1.1}, 2, 2},
        {{1, 9.98e9, r, 4}, {1, 9.98e9, 3, 4}, 1, 2},
        {{9.98e9, r, 3}, {9.98e9, 3, 3}, 1, 3},
        {{1, nan, 3}, {1, 2, 3}, 1, 1},
        {{1, nan, nan, 4}, {1, nan, nan, 4}, 2, 1},
        {{1, inf, 3}, {1, 2, 3}, 1, 1},
        {{-inf, r, r}, {-inf, -inf, -inf}, 2, 2},
        {{1e10, 2}, {2, 2}, 1, 2},
        // No neighbour anywhere: the points become 0, counted with a gap of n + 1.
        {{r, r, r}, {0, 0, 0}, 3, 4},
        {{r}, {0}, 1, 2},
        {{9.98e9, r}, {9.98e9, 0}, 1, 3},
        {{5}, {5}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.in));
        Series s = series_of(c.in);
        std::int32_t n = static_cast<std::int32_t>(c.in.size());
        // The counts start at -1, so a case fails if rfill leaves either of them unset.
        std::int32_t nfill = -1, maxgap = -1;
        rfill(s, n, nfill, maxgap);
        expect_points(points_of(s, c.in.size()), c.out);
        EXPECT_EQ(nfill, c.nfill);
        EXPECT_EQ(maxgap, c.maxgap);
        // The points sit at 1..n; both slots outside them, index 0 and n + 1, must still hold -777
        // afterwards.
        EXPECT_EQ(s[0], -777.0);
        EXPECT_EQ(s[c.in.size() + 1], -777.0);
    }
}

// The counts are outputs, not running totals: after a call that filled two points, a call on a
// full series reports 0 and 0.
TEST(Rfill, CountsDescribeTheLastCallAlone) {
    Series gappy = series_of({r, r, 3});
    Series full = series_of({1, 2});
    std::int32_t nfill = 0, maxgap = 0;
    rfill(gappy, 3, nfill, maxgap);
    EXPECT_EQ(nfill, 2);
    rfill(full, 2, nfill, maxgap);
    EXPECT_EQ(nfill, 0);
    EXPECT_EQ(maxgap, 0);
}

TEST(Rfill, EmptyGridChangesNothing) {
    // Zero and negative n both count as an empty grid: the points stay missing and both counts go
    // from 7 to 0.
    for (std::int32_t n : {0, -5}) {
        Series s = series_of({r, r});
        std::int32_t nfill = 7, maxgap = 7;
        rfill(s, n, nfill, maxgap);
        EXPECT_EQ(points_of(s, 2), (std::vector<double>{r, r}));
        EXPECT_EQ(nfill, 0);
        EXPECT_EQ(maxgap, 0);
    }
}

}  // namespace
}  // namespace tolvek
