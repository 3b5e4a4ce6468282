#include "formats/time_order.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tolvek::formats {
namespace {

struct Rec {
    double time = 0;
    long line = 0;
};

struct Case {
    const char* name;
    std::vector<double> times;  // of lines 1, 2, ...
    std::vector<long> out;      // lines let out, in order
    long backwards;
    long out_of_line;
};

std::vector<long> let_out(const std::vector<double>& times, Tally& tally) {
    TimeOrder<Rec> order(tally);
    std::vector<long> out;
    Rec r;
    for (std::size_t i = 0; i < times.size(); ++i)
        if (order.push({times[i], static_cast<long>(i + 1)}, r)) out.push_back(r.line);
    if (order.finish(r)) out.push_back(r.line);
    EXPECT_EQ(order.taken(), static_cast<long>(times.size()));
    return out;
}

long count(const Tally& t, Skip s) {
    return t.skipped[static_cast<std::size_t>(s)].count;
}

// Which records come out, and why the others do not: ordinary files as
// before (every record after the last one out), one record jumping ahead
// passed over alone, wherever it lies.
TEST(TimeOrder, OneJumpingRecordCostsOnlyItself) {
    const Case cases[] = {
        {"in order", {1, 2, 3, 4}, {1, 2, 3, 4}, 0, 0},
        {"repeats and steps back as before", {1, 2, 2, 1.5, 3, 0, 4}, {1, 2, 5, 7}, 3, 0},
        {"jitter near the last record stays backwards", {1, 2, 4, 3, 5}, {1, 2, 3, 5}, 1, 0},
        {"a day ahead in the middle", {1, 2, 86403, 4, 5, 6}, {1, 2, 4, 5, 6}, 0, 1},
        {"a day ahead at the start", {1e9, 2, 3, 4}, {2, 3, 4}, 0, 1},
        {"a jumping record, then a repeat", {1, 2, 9e4, 3, 3, 4}, {1, 2, 4, 6}, 1, 1},
        {"one stray record back after a gap", {1, 2, 500, 3, 501}, {1, 2, 3, 5}, 1, 0},
        {"first two records equal", {5, 5, 6}, {1, 3}, 1, 0},
        {"undecided at the end: the record ahead stays", {1, 2, 9e4, 3}, {1, 2, 3}, 1, 0},
        {"a day ahead at the end is not known", {1, 2, 3, 9e4}, {1, 2, 3, 4}, 0, 0},
        {"two records in a row ahead", {1, 2, 9e4, 9e4 + 1, 3, 4}, {1, 2, 3, 4}, 2, 0},
        {"a file in reverse order", {4, 3, 2, 1}, {1}, 3, 0},
    };
    for (const Case& c : cases) {
        Tally tally;
        EXPECT_EQ(let_out(c.times, tally), c.out) << c.name;
        EXPECT_EQ(count(tally, Skip::backwards), c.backwards) << c.name;
        EXPECT_EQ(count(tally, Skip::out_of_line), c.out_of_line) << c.name;
    }
}

// The first record out of line is named with its time and how far ahead of
// the record after it it lies; the counts' first lines are the lowest, though
// a waiting record is settled after a later one.
TEST(TimeOrder, NamesTheFirstRecordOutOfLine) {
    Tally tally;
    TimeOrder<Rec> order(tally);
    Rec r;
    for (const Rec& in : std::vector<Rec>{{10, 1},
                                          {20, 2},
                                          {86420, 3},
                                          {30, 4},
                                          {40, 5},
                                          {90000, 6},
                                          {50, 7},
                                          {60, 8},
                                          {9000, 9},
                                          {70, 10},
                                          {65, 11},
                                          {9001, 12}})
        order.push(in, r);
    EXPECT_EQ(order.first_out_of_line().line, 3);
    EXPECT_EQ(order.first_out_of_line().time, 86420);
    EXPECT_EQ(order.first_out_of_line().ahead, 86390);
    EXPECT_EQ(count(tally, Skip::out_of_line), 2);
    EXPECT_EQ(count(tally, Skip::backwards), 2);
    EXPECT_EQ(tally.skipped[static_cast<std::size_t>(Skip::backwards)].first, 10);
}

// Records skipped in a row stop a reading at the bound, however they were
// skipped; one in line starts the count again.
TEST(TimeOrder, AnEndlessRunOfUnusableRecordsStops) {
    Tally tally;
    for (long line = 1; line < max_unusable_run; ++line) tally.skip(Skip::unreadable, line);
    tally.in_line();
    for (long line = 1; line < max_unusable_run; ++line) tally.skip(Skip::backwards, line);
    try {
        tally.skip(Skip::out_of_range, 7);
        ADD_FAILURE() << "no stop";
    } catch (const UnusableRun& run) {
        EXPECT_EQ(run.first, 1);
    }
}

}  // namespace
}  // namespace tolvek::formats
