#include "conditioning/rc.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "series_util.hpp"

namespace tolvek {
namespace {

// Agreement to within rounding in the last place, for the worked values.
void expect_near_all(const std::vector<double>& got, const std::vector<double>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i)
        EXPECT_NEAR(got[i], want[i], 4e-16 * (1 + std::fabs(want[i]))) << "point " << i + 1;
}

// The filter as its steps read, on a plain vector: q = tstep / (tau + tau),
// cy = (1 - q) / (1 + q), cx = q / (1 + q); then y(1) = x(1) and
// y(k) = cy x y(k-1) + cx x (x(k-1) + x(k)), the sum formed first. A backward
// run is the forward run of the reversed series. rc must give these values
// bit for bit: its order of operations is fixed, and a tolerance would let a
// reordering through.
std::vector<double> lowpass(std::vector<double> x, double tau, double tstep, std::int32_t npass,
                            bool forward) {
    const double q = tstep / (tau + tau);
    const double cy = (1.0 - q) / (1.0 + q);
    const double cx = q / (1.0 + q);
    if (!forward) std::reverse(x.begin(), x.end());
    for (std::int32_t pass = 0; pass < npass; ++pass) {
        std::vector<double> y = x;
        for (std::size_t k = 1; k < x.size(); ++k) y[k] = cy * y[k - 1] + cx * (x[k - 1] + x[k]);
        x = y;
    }
    if (!forward) std::reverse(x.begin(), x.end());
    return x;
}

TEST(Rc, Cases) {
    struct Case {
        std::vector<double> in;
        double tau;
        std::int32_t npass, idir;
        std::vector<double> out;
    } cases[] = {
        {{0, 1, 1, 1}, 2.0, 1, 1, {0, 0.2, 0.52, 0.712}},
        {{0, 1, 1, 1}, 2.0, 1, -1, {0.8, 1, 1, 1}},
        {{0, 1, 1, 1}, 2.0, 1, 0, {0.8, 1, 1, 1}},
        {{0, 1, 1, 1}, 2.0, 1, 2, {0.8, 1, 1, 1}},
        {{0, 1, 1, 1}, 2.0, 2, 1, {0, 0.04, 0.168, 0.3472}},
        {{0, 0.2, 0.52, 0.712}, 2.0, 1, -1, {0.368896, 0.54816, 0.6736, 0.712}},
        {{1, 3, 5, 2}, 0.5, 1, 1, {1, 2, 4, 3.5}},
        {{4, 4, 4, 4, 4}, 37.0, 3, 1, {4, 4, 4, 4, 4}},
        {{3}, 2.0, 4, 1, {3}},
        {{3}, 2.0, 4, -1, {3}},
        {{1, 2, 3}, 2.0, 0, 1, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.in));
        Series in = series_of(c.in);
        Series out = series_of(std::vector<double>(c.in.size(), 99.0));
        std::int32_t n = static_cast<std::int32_t>(c.in.size());
        rc(n, in, out, c.tau, 1.0, c.npass, c.idir);
        const std::vector<double> want = lowpass(c.in, c.tau, 1.0, c.npass, c.idir == 1);
        expect_near_all(want, c.out);
        EXPECT_EQ(points_of(out, c.in.size()), want);
        EXPECT_EQ(points_of(in, c.in.size()), c.in);
        EXPECT_EQ(out[0], -777.0);
        EXPECT_EQ(out[c.in.size() + 1], -777.0);
    }
}

// The forward and backward run the driver makes, through one work series,
// and a run in place, on values whose every operation rounds.
TEST(Rc, ForwardThenBackwardAndInPlaceBitForBit) {
    std::vector<double> x(40);
    for (std::size_t k = 0; k < x.size(); ++k) x[k] = std::sin(k * 0.37) * k + 0.1;
    const std::int32_t n = static_cast<std::int32_t>(x.size());
    for (double tau : {0.3, 0.5, 2.0, 37.7, 1e4}) {
        SCOPED_TRACE(tau);
        Series s = series_of(x);
        Series work = series_of(std::vector<double>(x.size(), 9.0));
        rc(n, s, work, tau, 1.0, 1, 1);
        rc(n, work, s, tau, 1.0, 1, -1);
        EXPECT_EQ(points_of(s, x.size()),
                  lowpass(lowpass(x, tau, 1.0, 1, true), tau, 1.0, 1, false));
        Series same = series_of(x);
        rc(n, same, same, tau, 0.25, 2, 1);
        EXPECT_EQ(points_of(same, x.size()), lowpass(x, tau, 0.25, 2, true));
    }
    Series s = series_of({0, 1, 1, 1});
    Series work = series_of({9, 9, 9, 9});
    rc(4, s, work, 2.0, 1.0, 1, 1);
    rc(4, work, s, 2.0, 1.0, 1, -1);
    expect_near_all(points_of(s, 4), {0.368896, 0.54816, 0.6736, 0.712});
}

TEST(Rc, EmptyGridLeavesOutputUntouched) {
    Series in = series_of({1, 2});
    Series out = series_of({7, 7});
    rc(0, in, out, 2.0, 1.0, 1, 1);
    EXPECT_EQ(points_of(out, 2), (std::vector<double>{7, 7}));
}

}  // namespace
}  // namespace tolvek
