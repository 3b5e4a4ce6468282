/*
 * Tests FreeReader, which fills typed targets (reals, 32-bit integers, logicals) from free-form
 * text and also reads or skips whole lines. Each test writes text to a TextSource, wraps its
 * descriptor in a BlockInput with a display name and a block size, and builds a FreeReader on that
 * input. It then calls read, read_line or skip_line and checks the returned ReadStatus and the
 * values written through the targets. On bad_value it also checks bad() and bad_message(). The
 * block size is the capacity that limits a value or a line, and a small block makes tokens cross
 * refills; reads on one reader run in sequence through the input.
 */
#include "text/free_reader.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "text_source.hpp"

namespace tolvek {
namespace {

constexpr double U = -1.0;  // the value a variable holds before the read
const double nan_marker = std::numeric_limits<double>::quiet_NaN();

struct RealCase {
    const char* text;
    // The status read must return. For anything but complete, the loop checks only this status and
    // never compares values.
    ReadStatus status;
    std::array<double, 3> expect;  // ignored unless complete
};

// Three reals, read from text; blocks of 24 bytes make tokens cross refills.
class ThreeReals : public ::testing::TestWithParam<std::size_t> {};

// Worked cases: "2*7 8" gives {7, 7, 8}. "2* 8" is two nulls and then 8, so the first two keep U.
// "1 2/ 3" ends the record at the slash, so the third keeps U. ",," gives two nulls and then
// reaches the end of the input before a third value, so the read returns end_of_file.
const RealCase real_cases[] = {
    {"1 2 3", ReadStatus::complete, {1, 2, 3}},
    {"1,2,3\n", ReadStatus::complete, {1, 2, 3}},
    {"  1\t2 ,3\r\n", ReadStatus::complete, {1, 2, 3}},
    {"\n\n  \n1\n\n2\n3", ReadStatus::complete, {1, 2, 3}},
    {"1 2 3 4 junk", ReadStatus::complete, {1, 2, 3}},
    {"1,,3", ReadStatus::complete, {1, U, 3}},
    {",2,3", ReadStatus::complete, {U, 2, 3}},
    {"1 , , 3", ReadStatus::complete, {1, U, 3}},
    {"1,\n,3", ReadStatus::complete, {1, U, 3}},
    {"1,\n3 4", ReadStatus::complete, {1, 3, 4}},
    {"1\n,3 4", ReadStatus::complete, {1, 3, 4}},
    {"1 2/ 3", ReadStatus::complete, {1, 2, U}},
    {"5/", ReadStatus::complete, {5, U, U}},
    {"/", ReadStatus::complete, {U, U, U}},
    {",,", ReadStatus::end_of_file, {}},
    {"2*7 8", ReadStatus::complete, {7, 7, 8}},
    {"2* 8", ReadStatus::complete, {U, U, 8}},
    {"1 5*7", ReadStatus::complete, {1, 7, 7}},
    {"1.5D3 1.5e3 1.5+3", ReadStatus::complete, {1500, 1500, 1500}},
    {"1.5q-2 -.5 5.", ReadStatus::complete, {0.015, -0.5, 5}},
    {"+3 -0 1.5E+02", ReadStatus::complete, {3, -0.0, 150}},
    {"1e-400 2d-330 0", ReadStatus::complete, {0.0, 0.0, 0.0}},
    {"12345678901234567890 0 0", ReadStatus::complete, {1.2345678901234567e19, 0, 0}},
    {"0.123456789012345678 0 0", ReadStatus::complete, {0.12345678901234567, 0, 0}},
    {"0.000000000000000000012 0 0", ReadStatus::complete, {1.2e-20, 0, 0}},
    {"1.7976931348623157e308 0 0", ReadStatus::complete, {1.7976931348623157e308, 0, 0}},
    {"1 2 3\r", ReadStatus::complete, {1, 2, 3}},
    {"1\r\n2 3\r", ReadStatus::complete, {1, 2, 3}},
    {"\n\r\n\r1 2 3", ReadStatus::bad_value, {}},
    {"1 2                  3\r", ReadStatus::complete, {1, 2, 3}},
    {"1 2", ReadStatus::end_of_file, {}},
    {"1 2\r", ReadStatus::end_of_file, {}},
    {"\r", ReadStatus::end_of_file, {}},
    {"\n\r", ReadStatus::end_of_file, {}},
    {"", ReadStatus::end_of_file, {}},
    {"\n \n", ReadStatus::end_of_file, {}},
    {"1e400 0 0", ReadStatus::bad_value, {}},
    {"1.8e308 0 0", ReadStatus::bad_value, {}},
    {"NaN 0 0", ReadStatus::bad_value, {}},
    {"1 Inf 0", ReadStatus::bad_value, {}},
    {"1 Infinity 0", ReadStatus::bad_value, {}},
    {"1.5e 0 0", ReadStatus::bad_value, {}},
    {"1.5e+ 0 0", ReadStatus::bad_value, {}},
    {"+ 0 0", ReadStatus::bad_value, {}},
    {". 0 0", ReadStatus::bad_value, {}},
    {"1..2 0 0", ReadStatus::bad_value, {}},
    {"1,2;3", ReadStatus::bad_value, {}},
    {"1\r2 3", ReadStatus::bad_value, {}},
    {"1 2 3\r\r", ReadStatus::bad_value, {}},
    {"1 2 3\r \n", ReadStatus::bad_value, {}},
    {"1\f2 3", ReadStatus::bad_value, {}},
    {"0*5 1 2", ReadStatus::bad_value, {}},
    {"-2*5 1 2", ReadStatus::bad_value, {}},
    {"*5 1 2", ReadStatus::bad_value, {}},
    {"2*3*4 1", ReadStatus::bad_value, {}},
};

TEST_P(ThreeReals, GrammarTable) {
    for (const RealCase& c : real_cases) {
        SCOPED_TRACE(c.text);
        TextSource src(c.text);
        // GetParam() is the block size; each case gets a fresh source, input and reader, so no
        // state carries over between rows.
        BlockInput in(src.fd(), "test", GetParam());
        FreeReader reader(in);
        // Every variable starts at U, so a null, a repeat of nulls or a slash shows up as U in the
        // expected array.
        std::array<double, 3> v = {U, U, U};
        // real_var, integer_var and logical_var bind a Target to a variable, and read writes
        // through these bindings in order.
        const std::array<Target, 3> vars = {real_var(v[0]), real_var(v[1]), real_var(v[2])};
        ASSERT_EQ(reader.read(vars), c.status);
        if (c.status != ReadStatus::complete) continue;
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(v[i], c.expect[i]) << "value " << i;
            // EXPECT_EQ finds -0.0 equal to 0.0, so the sign is compared on its own; this is how
            // "-0" must yield a negative zero.
            EXPECT_EQ(std::signbit(v[i]), std::signbit(c.expect[i])) << "sign of value " << i;
        }
    }
}

// With 24-byte blocks, the longest token in the table (23 characters) still fits but often
// straddles a refill; 65536-byte blocks hold each case whole.
INSTANTIATE_TEST_SUITE_P(BlockSizes, ThreeReals, ::testing::Values(24u, 1u << 16));

TEST(FreeReader, NulInsideTextIsData) {
    // The explicit length 6 keeps the NUL byte, which the const char* constructor would stop at.
    TextSource src(std::string("1 2\0 3", 6));
    BlockInput in(src.fd(), "test", 64);
    FreeReader reader(in);
    double a = 0, b = 0, c = 0;
    const std::array<Target, 3> vars = {real_var(a), real_var(b), real_var(c)};
    EXPECT_EQ(reader.read(vars), ReadStatus::bad_value);
    // The token runs from "2" through the NUL up to the blank, and the reported text shows the NUL
    // escaped as \x00.
    EXPECT_EQ(reader.bad().text, "2\\x00");
}

// The targets are integer, logical, logical. 2147483648 is one past INT32_MAX, so it is refused. A
// star with no count in front, as in ".T*" or "F*T", stays part of a logical's text, so "2*.T*"
// sets both logicals true.
TEST(FreeReader, IntegersAndLogicals) {
    struct Case {
        const char* text;
        ReadStatus status;
        std::int32_t i;
        bool t, f;
    } cases[] = {
        {"7 T .false.", ReadStatus::complete, 7, true, false},
        {"-2147483648 t f", ReadStatus::complete, INT32_MIN, true, false},
        {"2147483647 ..T .f", ReadStatus::complete, INT32_MAX, true, false},
        {"+0 true FALSE", ReadStatus::complete, 0, true, false},
        {"2147483648 T F", ReadStatus::bad_value, 0, false, false},
        {"1.0 T F", ReadStatus::bad_value, 0, false, false},
        {"1e3 T F", ReadStatus::bad_value, 0, false, false},
        {"7 Y F", ReadStatus::bad_value, 0, false, false},
        {"7 1 F", ReadStatus::bad_value, 0, false, false},
        {"7 ... F", ReadStatus::bad_value, 0, false, false},
        {"7 .T* F*T", ReadStatus::complete, 7, true, false},
        {"7 T*F .f*", ReadStatus::complete, 7, true, false},
        {"7 .TRUE.* .FALSE.*x", ReadStatus::complete, 7, true, false},
        {"7 2*.T*", ReadStatus::complete, 7, true, true},
        {"7 T 1*F*T", ReadStatus::complete, 7, true, false},
        {"7 -1*T F", ReadStatus::bad_value, 0, false, false},
        {"7 0*T F", ReadStatus::bad_value, 0, false, false},
        {"*7 T F", ReadStatus::bad_value, 0, false, false},
        {"7*7 T F", ReadStatus::bad_value, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TextSource src(c.text);
        BlockInput in(src.fd(), "test", 64);
        FreeReader reader(in);
        // The start values are the opposite of what a complete read writes, so every assignment
        // can be seen.
        std::int32_t i = 99;
        bool t = false, f = true;
        const std::array<Target, 3> vars = {integer_var(i), logical_var(t), logical_var(f)};
        ASSERT_EQ(reader.read(vars), c.status);
        if (c.status != ReadStatus::complete) continue;
        EXPECT_EQ(i, c.i);
        EXPECT_EQ(t, c.t);
        EXPECT_EQ(f, c.f);
    }
}

// Each read starts on a new line, and variables a read leaves alone keep the
// values of the previous read.
TEST(FreeReader, ConsecutiveReadsKeepUnchangedValues) {
    // Trace: "1 2 3 ignored" gives {1,2,3} and drops the tail. ",5/" nulls a, sets b and stops,
    // giving {1,5,3}. The blank line is passed over. "7 2*" sets a and nulls two, giving {7,5,3}.
    // "8,9 10 11" gives {8,9,10}. "4 6 ,, " gives {4,6,10}. Then come "1 2 3" and finally "x".
    TextSource src("1 2 3 ignored\n,5/\n\n7 2*\n8,9 10 11\n4 6 ,, \n1 2 3\nx");
    // A 16-byte block is smaller than the whole text, so later lines arrive through refills.
    BlockInput in(src.fd(), "test", 16);
    FreeReader reader(in);
    double a = 0, b = 0, c = 0;
    const std::array<Target, 3> vars = {real_var(a), real_var(b), real_var(c)};
    const std::vector<std::array<double, 3>> expected = {{1, 2, 3},  {1, 5, 3},  {7, 5, 3},
                                                         {8, 9, 10}, {4, 6, 10}, {1, 2, 3}};
    for (const auto& e : expected) {
        ASSERT_EQ(reader.read(vars), ReadStatus::complete);
        EXPECT_EQ((std::array<double, 3>{a, b, c}), e);
    }
    ASSERT_EQ(reader.read(vars), ReadStatus::bad_value);
    EXPECT_EQ(reader.bad().line, 8);
    EXPECT_EQ(reader.bad().text, "x");
}

TEST(FreeReader, BadValueMessageNamesFileLineAndText) {
    TextSource src("1 2 3\n\n4 1.2.3 6\n");
    // The name given to BlockInput opens the message verbatim, quotes included.
    BlockInput in(src.fd(), "GPS file \"g.txt\"", 64);
    FreeReader reader(in);
    double a = 0, b = 0, c = 0;
    const std::array<Target, 3> vars = {real_var(a), real_var(b), real_var(c)};
    ASSERT_EQ(reader.read(vars), ReadStatus::complete);
    ASSERT_EQ(reader.read(vars), ReadStatus::bad_value);
    EXPECT_EQ(reader.bad_message(),
              "GPS file \"g.txt\", line 3: cannot read \"1.2.3\" as a real number");
}

TEST(FreeReader, TokenLongerThanTheBlockIsRefused) {
    // The 100 digits are far beyond the 32-byte capacity, so the value is refused as too_long
    // before any attempt to parse it.
    TextSource src(std::string(100, '1') + " 2 3");
    BlockInput in(src.fd(), "test", 32);
    FreeReader reader(in);
    double a = 0, b = 0, c = 0;
    const std::array<Target, 3> vars = {real_var(a), real_var(b), real_var(c)};
    EXPECT_EQ(reader.read(vars), ReadStatus::bad_value);
    EXPECT_EQ(reader.bad().fault, Fault::too_long);
}

// Each failure's message, and the fault that decides it. A star without a
// count before it is a repeat fault for a number but a plain value for a
// logical, which control bytes make unreadable like any other value.
TEST(FreeReader, BadValueMessages) {
    // text is a std::string, not a const char*, so the rows built with an explicit length keep
    // their embedded NUL bytes.
    struct Case {
        std::string text;
        const char* message;
    } cases[] = {
        {"*5 T F", "t, line 1: \"*5\" has an invalid repeat count"},
        {"-2*5 T F", "t, line 1: \"-2*5\" has an invalid repeat count"},
        {"F*T T F", "t, line 1: \"F*T\" has an invalid repeat count"},
        {"1e999 T F", "t, line 1: \"1e999\" is out of the range of a real number"},
        {"1 -T F", "t, line 1: cannot read \"-T\" as a logical (T or F)"},
        {"1\n\nT -F*", "t, line 3: cannot read \"-F*\" as a logical (T or F)"},
        {std::string("1 F\0 T", 6), "t, line 1: cannot read \"F\\x00\" as a logical (T or F)"},
        {"1 F\rT T\n", "t, line 1: cannot read \"F\\x0dT\" as a logical (T or F)"},
        {"1 T\x7f F", "t, line 1: cannot read \"T\\x7f\" as a logical (T or F)"},
        {"1 T\fT F", "t, line 1: cannot read \"T\\x0cT\" as a logical (T or F)"},
        {"1 T .F\r\r\n", "t, line 1: cannot read \".F\\x0d\" as a logical (T or F)"},
        {"1 T " + std::string(33, 'F'),
         "t, line 1: a value longer than 32 characters (\"FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF\")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TextSource src(c.text);
        // The block is 32 bytes, so the last row's 33 F's exceed the capacity by exactly one.
        BlockInput in(src.fd(), "t", 32);
        FreeReader reader(in);
        double a = 0;
        bool t = false, f = false;
        const std::array<Target, 3> vars = {real_var(a), logical_var(t), logical_var(f)};
        ASSERT_EQ(reader.read(vars), ReadStatus::bad_value);
        EXPECT_EQ(reader.bad_message(), c.message);
    }
}

// A value as long as the block's capacity is read whole, with any line end
// after it and wherever it starts in the block; one character more is refused.
TEST(FreeReader, ValueAtTheBlockCapacity) {
    // Thirty-two sevens exactly fill a 32-byte block and read as 7.7777777777777777e31.
    const std::string full(32, '7');
    struct Case {
        std::string text;
        ReadStatus status;
    } cases[] = {
        {full + " 2", ReadStatus::complete},
        {full + "\r\n2", ReadStatus::complete},
        {"\n\n \n" + full + "\r\n2", ReadStatus::complete},
        {"1\n" + full, ReadStatus::complete},
        {"1\n" + full + "\r", ReadStatus::complete},
        {full + "7 2", ReadStatus::bad_value},
        {"1\n" + full + "7\r\n", ReadStatus::bad_value},
        {full + "\r2", ReadStatus::bad_value},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TextSource src(c.text);
        BlockInput in(src.fd(), "t", 32);
        FreeReader reader(in);
        double a = 0, b = 0;
        const std::array<Target, 2> vars = {real_var(a), real_var(b)};
        ASSERT_EQ(reader.read(vars), c.status);
        if (c.status == ReadStatus::complete) {
            // The long value lands in a when it comes first and in b after "1\n"; the check
            // accepts either.
            EXPECT_TRUE(a == 7.7777777777777777e31 || b == 7.7777777777777777e31);
        } else {
            EXPECT_EQ(reader.bad().fault, Fault::too_long);
            EXPECT_NE(reader.bad_message().find("a value longer than 32 characters"),
                      std::string::npos);
        }
    }
}

// What follows a record's last value is passed over however long it is.
TEST(FreeReader, RestOfARecordLineHasNoLimit) {
    // Each tail is far longer than the 16-byte block, yet both reads complete. The third read
    // finds only the last newline and returns end_of_file.
    TextSource src("1 2 " + std::string(1000, 'x') + "\n3 4 " + std::string(1000, '\0') + "\n");
    BlockInput in(src.fd(), "t", 16);
    FreeReader reader(in);
    double a = 0, b = 0;
    const std::array<Target, 2> vars = {real_var(a), real_var(b)};
    ASSERT_EQ(reader.read(vars), ReadStatus::complete);
    ASSERT_EQ(reader.read(vars), ReadStatus::complete);
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 4);
    EXPECT_EQ(reader.read(vars), ReadStatus::end_of_file);
}

// Whole lines: cut to the width and padded, with the full length reported,
// and without trailing blanks; CR LF, LF and a CR ending the input all end a
// line; a CR elsewhere is text.
TEST(FreeReader, WholeLines) {
    // Lines, in order: 21 characters with 18 before the trailing blanks; tabs, which are kept and
    // not trimmed; 16 x's cut to 10; an empty line; "a\rb\r" ended by CR LF; "1 2 3"; and "last"
    // ended by the final CR.
    TextSource src("  name with blanks   \r\n\t tab\t\n" + std::string(16, 'x') +
                   "\n\na\rb\r\r\n1 2 3\nlast\r");
    BlockInput in(src.fd(), "test", 24);
    FreeReader reader(in);
    // The ten-character buffer is the width: longer lines are cut to it, and shorter ones are
    // padded with blanks.
    std::array<char, 10> line;
    struct Line {
        std::string text;
        std::size_t length, text_length;
    };
    const std::vector<Line> expected = {{"  name wit", 21, 18}, {"\t tab\t    ", 6, 6},
                                        {"xxxxxxxxxx", 16, 16}, {"          ", 0, 0},
                                        {"a\rb\r      ", 4, 4}, {"1 2 3     ", 5, 5},
                                        {"last      ", 4, 4}};
    for (const Line& e : expected) {
        // 99 is a value no line here has, so both lengths must really be written.
        std::size_t length = 99, text_length = 99;
        ASSERT_EQ(reader.read_line(line, length, text_length), ReadStatus::complete);
        EXPECT_EQ(std::string(line.data(), line.size()), e.text);
        EXPECT_EQ(length, e.length);
        EXPECT_EQ(text_length, e.text_length);
    }
    std::size_t length = 0;
    // This is the two-argument form, used after the last line when only the status matters.
    EXPECT_EQ(reader.read_line(line, length), ReadStatus::end_of_file);
}

// A line read or passed over as a whole is limited like a value: the block's
// capacity, then a line-too-long failure that names the line; nothing else
// is read in the attempt, so an endless line ends the read at once.
TEST(FreeReader, WholeLineLongerThanTheBlockIsRefused) {
    // The block is 16 bytes: 16 n's fit, and 17 are refused. In "\r\r" the first CR is text and
    // makes 17 characters. The 5000 NULs must fail as soon as the capacity is passed.
    struct Case {
        std::string text;
        bool skip;  // skip_line instead of read_line for the second line
        ReadStatus status;
    } cases[] = {
        {"h\n" + std::string(16, 'n') + "\r\n", false, ReadStatus::complete},
        {"h\n" + std::string(16, 'n'), true, ReadStatus::complete},
        {"h\n" + std::string(16, 'n') + "\r", false, ReadStatus::complete},
        {"h\n" + std::string(17, 'n') + "\n", false, ReadStatus::bad_value},
        {"h\n" + std::string(17, 'n'), true, ReadStatus::bad_value},
        {"h\n" + std::string(16, 'n') + "\r\r", false, ReadStatus::bad_value},
        {"h\n" + std::string(5000, '\0'), false, ReadStatus::bad_value},
        {"h\n" + std::string(5000, '\0'), true, ReadStatus::bad_value},
    };
    for (const Case& c : cases) {
        // The trace is cut to 24 characters so that the long rows do not flood the output.
        SCOPED_TRACE(c.text.substr(0, 24));
        TextSource src(c.text);
        BlockInput in(src.fd(), "standard input", 16);
        FreeReader reader(in);
        std::array<char, 8> line;
        std::size_t length = 0;
        ASSERT_EQ(reader.read_line(line, length), ReadStatus::complete);
        ASSERT_EQ(c.skip ? reader.skip_line() : reader.read_line(line, length), c.status);
        if (c.status == ReadStatus::complete) continue;
        EXPECT_EQ(reader.bad().fault, Fault::line_too_long);
        // Only the first 58 characters are compared, because the rest of the message carries text
        // from the refused line.
        EXPECT_EQ(reader.bad_message().substr(0, 58),
                  "standard input, line 2: a line longer than 16 characters (");
    }
}

// The lines a record's values came from, for records on one line (the fast
// path) and spread over several (nulls, repeats and slashes count as values).
TEST(FreeReader, RecordLines) {
    struct Case {
        const char* text;
        RecordLines lines;
    } cases[] = {
        {"1 2 3 4", {1, 1, 4}},    {"\n\n1 2 3 4 5", {3, 3, 4}},
        {"1 2\n3 4", {1, 2, 2}},   {"1 2\r\n\r\n3\n\n4", {1, 5, 2}},
        {"\n1,\n,3 4", {2, 3, 1}}, {"3*1\n4", {1, 2, 3}},
        {"1 /", {1, 1, 1}},        {"1\n2 /", {1, 2, 1}},
        {"1,,,\n9", {1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TextSource src(c.text);
        BlockInput in(src.fd(), "t", 64);
        FreeReader reader(in);
        // The values start at zero and are never checked; only record_lines() is compared, as a
        // whole.
        std::array<double, 4> v{};
        const std::array<Target, 4> vars = {real_var(v[0]), real_var(v[1]), real_var(v[2]),
                                            real_var(v[3])};
        ASSERT_EQ(reader.read(vars), ReadStatus::complete);
        EXPECT_EQ(reader.record_lines(), c.lines);
    }
}

// Consecutive records: the lines follow the reads, and the last record
// after a first on the fast path.
TEST(FreeReader, RecordLinesFollowEachRead) {
    TextSource src("1 2\n3 4 tail\n5\n6\n7 8\r\n");
    BlockInput in(src.fd(), "t", 64);
    FreeReader reader(in);
    double a = 0, b = 0;
    const std::array<Target, 2> vars = {real_var(a), real_var(b)};
    const RecordLines expected[] = {{1, 1, 2}, {2, 2, 2}, {3, 4, 1}, {5, 5, 2}};
    for (const RecordLines& e : expected) {
        ASSERT_EQ(reader.read(vars), ReadStatus::complete);
        EXPECT_EQ(reader.record_lines(), e);
    }
}

}  // namespace
}  // namespace tolvek
