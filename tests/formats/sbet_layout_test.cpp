// Angles written to the binary trajectory come back through its reader's
// multiplication as the degrees they were, wherever a double allows it.
#include "formats/sbet_layout.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace tolvek::formats {
namespace {

double read_back(double radians) {
    return radians * sbet::degrees_per_radian;  // as the reader does
}

// Whether any double within `k` units of the quotient reads back as `degrees`.
bool some_radians_give(double degrees, int k) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    double up = degrees / sbet::degrees_per_radian, down = up;
    for (int i = 0; i <= k; ++i) {
        if (read_back(up) == degrees || read_back(down) == degrees) return true;
        up = std::nextafter(up, inf);
        down = std::nextafter(down, -inf);
    }
    return false;
}

// Random angles of every kind a track holds: any double in [-360, 360], the
// decimals of tolvek's layouts (10 for latitude and longitude, 6 for
// attitude), and radians just below and at powers of two. Each reads back
// exactly where a double within 8 units of the quotient does; else it is
// off by one unit in its last place.
TEST(SbetLayout, ReadBackExactlyWhereAnyDoubleDoesElseWithinOneUnit) {
    std::mt19937_64 rng(30);
    std::uniform_real_distribution<double> any(-360.0, 360.0);
    std::uniform_int_distribution<long long> tenths(-3600000000000LL, 3600000000000LL);
    std::uniform_int_distribution<int> power(-40, 2);
    long exact = 0, total = 0;
    for (int i = 0; i < 300000; ++i) {
        const double p = std::ldexp(1.0, power(rng)) * sbet::degrees_per_radian;
        const double degrees[] = {any(rng), static_cast<double>(tenths(rng)) / 1e10,
                                  static_cast<double>(tenths(rng) / 10000) / 1e6, p,
                                  std::nextafter(p, 0.0)};
        for (const double d : degrees) {
            const double back = read_back(sbet::radians(d));
            ++total;
            if (back == d) {
                ++exact;
                continue;
            }
            ASSERT_FALSE(some_radians_give(d, 8)) << d;
            ASSERT_LE(std::fabs(back - d), std::nextafter(std::fabs(d), 1e9) - std::fabs(d)) << d;
        }
    }
    EXPECT_GT(exact, total * 9 / 10);
}

}  // namespace
}  // namespace tolvek::formats
