/*
 * Checks how row_order reads a column of row times: it finds the last row that keeps the track in
 * time order, and it refuses times that are not finite or rows too far out of order with a
 * bad-value failure. Each case builds times from the `seconds` helper and passes the column as its
 * data and 1, with a name that starts every message.
 */
#include "input/row_order.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "text/failure.hpp"

namespace tolvek {
namespace {

// Used as a time in a row to test that infinite times are refused like NaN.
constexpr double inf = std::numeric_limits<double>::infinity();

// Times 0, 1, ... n - 1 with some rows changed.
std::vector<double> seconds(std::size_t n, std::vector<std::pair<std::size_t, double>> changed) {
    // Every row starts one second after the one before, so only the rows listed in `changed` break
    // the order.
    std::vector<double> t(n);
    for (std::size_t i = 0; i < n; ++i) t[i] = static_cast<double>(i);
    // A later entry for the same row wins, since each is written over the last.
    for (const auto& [row, time] : changed) t[row] = time;
    return t;
}

// The row that ends the span: a few rows out of line do not move it, last
// rows that go back do not end it.
TEST(RowOrder, TheLastRowInLine) {
    const struct {
        const char* name;
        std::vector<double> time;
        std::size_t last;
    } cases[] = {
        {"in order", seconds(10, {}), 9},
        {"one row", {5.0}, 0},
        {"repeated times", {1, 1, 2, 2}, 3},
        {"a row jumping ahead", seconds(10, {{4, 1e9}}), 9},
        {"the last row jumping ahead", seconds(10, {{9, 1e9}}), 9},
        {"the last row going back", seconds(10, {{9, 0.0}}), 8},
        {"the last two going back", seconds(10, {{8, 0.0}, {9, 0.0}}), 7},
        {"a row going back before the end", seconds(10, {{5, 0.0}}), 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Only `last` is checked here; it is a zero-based row index, while messages count rows
        // from 1.
        EXPECT_EQ(row_order({c.time.data(), 1}, c.time.size(), "GPS track").last, c.last);
    }
}

TEST(RowOrder, Refusals) {
    // Swapping each neighbouring pair sends every second row back in time: with 40 rows, rows 2,
    // 4, ... 40 (counted from 1), which gives the 20 of 40 in the message.
    std::vector<double> shuffled = seconds(40, {});
    for (std::size_t i = 0; i + 1 < shuffled.size(); i += 2)
        std::swap(shuffled[i], shuffled[i + 1]);
    const struct {
        const char* name;
        std::vector<double> time;
        const char* says;
    } cases[] = {
        {"not a number", seconds(20, {{10, std::numeric_limits<double>::quiet_NaN()}}),
         "GPS track, row 11: the time is nan, not a finite number (every time must be one)"},
        {"infinite", seconds(20, {{10, inf}}),
         "GPS track, row 11: the time is inf, not a finite number (every time must be one)"},
        {"shuffled", shuffled,
         "GPS track: the rows are not in time order (20 of 40 go back in time, the first at row "
         "2); sort them by time"},
        {"the first row jumping ahead", seconds(20, {{0, 1e9}}),
         "GPS track, row 1: the time 1e+09 s jumps ahead of the rows after it, and the first "
         "row sets the day the track's times count from; correct or remove it"},
    };
    // Each case must throw RunFailure. If no exception is thrown, ADD_FAILURE records the case and
    // the loop goes on to the next one.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            row_order({c.time.data(), 1}, c.time.size(), "GPS track");
            ADD_FAILURE() << "not refused";
        } catch (const RunFailure& f) {
            // Rows in the message count from 1: index 10 is row 11, and in the shuffled case the
            // first row to go back, index 1, is row 2.
            EXPECT_EQ(f.code, exit_bad_value);
            EXPECT_EQ(f.message, c.says);
        }
    }
    // A quarter of the rows going back is still a track in order, with rows out of line.
    const std::vector<double> quarter = seconds(8, {{2, 100.0}, {5, 100.0}});
    EXPECT_EQ(row_order({quarter.data(), 1}, quarter.size(), "GPS track").last, 7u);
}

}  // namespace
}  // namespace tolvek
