#include "products/quality.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tolvek {
namespace {

// A grid of as many points as `has`, each with a difference where `has`
// holds 'x' and none where it holds '.'; 'h' has all but the height's.
Grid grid_of(const std::string& has) {
    Grid g;
    const auto n = static_cast<std::int32_t>(has.size());
    EXPECT_TRUE(g.setup(10.0, 10.0 + (n - 1) / 3600.0));
    EXPECT_EQ(g.n, n);
    for (std::int32_t i = 1; i <= n; ++i) {
        const char c = has[static_cast<std::size_t>(i - 1)];
        if (c == '.') continue;
        g.dlat[i] = 0.001;
        g.dlon[i] = 0.002;
        g.coslat[i] = 0.5;
        if (c == 'x') g.dh[i] = 5.0;
    }
    return g;
}

QualityBasis basis_of(const Grid& g, bool keep_ins_height = false) {
    Params p;
    p.keep_ins_height = keep_ins_height;
    return quality_basis(g, p);
}

TEST(Quality, GapRunsCountTheSecondsWithoutADifference) {
    struct Case {
        const char* has;
        std::vector<std::int32_t> runs;
    } cases[] = {
        {"xxxx", {0, 0, 0, 0}},     {"x..x...x", {0, 2, 2, 0, 3, 3, 3, 0}},
        {"..xx.", {2, 2, 0, 0, 1}}, {"....", {4, 4, 4, 4}},
        {"xhx", {0, 1, 0}},  // a second without its height difference is filled too
    };
    for (const Case& c : cases) {
        const QualityBasis b = basis_of(grid_of(c.has));
        EXPECT_EQ(std::vector<std::int32_t>(b.gap_run.begin() + 1, b.gap_run.end()), c.runs)
            << c.has;
    }
}

TEST(Quality, GapIsTheRunTheInterpolationTouches) {
    const Grid g = grid_of(".xx..xx");
    const QualityBasis b = basis_of(g);
    // Before the grid the correction is held at point 1, which had none; on
    // a whole second with a difference (3.0, 6.0) that second alone counts;
    // beyond the grid it is held at its last point.
    struct Case {
        double x;  // grid position
        double gap;
    } cases[] = {{0.2, 1}, {1.0, 1},  {1.5, 1}, {2.0, 0}, {2.5, 0}, {3.0, 0}, {3.01, 2},
                 {4.5, 2}, {5.99, 2}, {6.0, 0}, {6.5, 0}, {7.0, 0}, {9.0, 0}};
    for (const Case& c : cases) EXPECT_EQ(quality_at(g, b, c.x).gap, c.gap) << c.x;
}

TEST(Quality, CorrectionIsDrapedMinusInsInMetres) {
    Grid g = grid_of("xxx");
    g.dlat[3] = 0.003;  // half-way between points 2 and 3 the latitude difference is 0.002
    const QualityRow q = quality_at(g, basis_of(g), 2.5);
    EXPECT_DOUBLE_EQ(q.north, -0.002 * metres_per_degree);
    EXPECT_DOUBLE_EQ(q.east, -0.002 * metres_per_degree * 0.5);
    EXPECT_DOUBLE_EQ(q.up, -5.0);
    // Heights left as the INS gives them get no correction.
    EXPECT_EQ(quality_at(g, basis_of(g, true), 2.5).up, 0.0);
}

}  // namespace
}  // namespace tolvek
