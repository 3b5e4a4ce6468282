/*
 * Checks the fixed-width number fields of text/fixed_form: put_real for any width and decimals,
 * put_integer and put_text, and the put_field<w, d> functions with a fixed shape. A field is
 * right-aligned in w characters with d rounded decimals. A value that rounds to zero gets no sign,
 * and a leading zero before the point is dropped when only that lets the field fit. A field that
 * cannot fit, or a value that is not finite, becomes w stars. Hand-picked cases pin the edges, and
 * two random tests compare against reference_field, which is built on std::to_chars' exact fixed
 * notation.
 */
#include "text/fixed_form.hpp"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace tolvek {
namespace {

// Formats through put_real into a buffer of max_field_width characters and keeps what lies up to
// the end pointer put_real returns.
std::string real_field(double v, int w, int d) {
    char buf[max_field_width];
    return std::string(buf, put_real(buf, v, w, d));
}

TEST(FixedForm, RealFields) {
    const double inf = std::numeric_limits<double>::infinity();
    // For example, 0.125 in 5.2 gives " 0.12" and 0.375 gives " 0.38", because exact binary ties
    // go to the even digit; -0.5 fits 3.1 only as "-.5", and in 2.1 even that overflows.
    struct Case {
        double v;
        // w is the whole field's width and d the number of decimals.
        int w, d;
        const char* expect;
    } cases[] = {
        {60.0, 6, 1, "  60.0"},
        {12345.67, 6, 1, "******"},
        {-0.0004, 8, 3, "   0.000"},
        {-0.0, 6, 1, "   0.0"},
        {0.5, 10, 7, " 0.5000000"},
        {0.5, 9, 7, "0.5000000"},
        {0.5, 8, 7, ".5000000"},
        {0.125, 5, 2, " 0.12"},
        {0.375, 5, 2, " 0.38"},
        {-0.125, 5, 2, "-0.12"},
        {-0.5, 3, 1, "-.5"},
        {-0.5, 2, 1, "**"},
        {-1.5, 4, 1, "-1.5"},
        {9999.96, 6, 1, "******"},
        {999.96, 6, 1, "1000.0"},
        {999.94, 6, 1, " 999.9"},
        {2.5, 3, 0, " 2."},
        {3.5, 3, 0, " 4."},
        {0.0, 2, 0, "0."},
        {123456.789, 12, 3, "  123456.789"},
        {1e9, 12, 3, "************"},
        {1e300, 12, 3, "************"},
        {1e22, 30, 2, "    10000000000000000000000.00"},
        {5e-324, 10, 3, "     0.000"},
        {std::nan(""), 6, 1, "******"},
        {inf, 6, 1, "******"},
        {-inf, 8, 3, "********"},
        {-1e-30, 24, 21, " 0.000000000000000000000"},
        {-3e-21, 24, 21, "-0.000000000000000000003"},
        {-3e-21, 23, 21, "-.000000000000000000003"},
        // Across eight scaled digits, where the digits take another path.
        {9.99999994, 10, 7, " 9.9999999"},
        {9.99999996, 10, 7, "10.0000000"},
        {-99999.9996, 12, 3, " -100000.000"},
        // Either side of 2^-11, where rounding leaves 64-bit arithmetic.
        {0.00048828125, 10, 7, " 0.0004883"},
        {0.000244140625, 10, 7, " 0.0002441"},
        // Exact binary ties go to the even digit.
        {-0.0625, 8, 3, "  -0.062"},
        {0.1875, 8, 3, "   0.188"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(real_field(c.v, c.w, c.d), c.expect) << c.v << " in " << c.w << "." << c.d;
    }
}

// Each writer returns the end of what it wrote, so calls chain; 123456 is too wide for 5
// characters and becomes five stars.
TEST(FixedForm, IntegerFieldsAndTexts) {
    char buf[32];
    char* p = put_text(buf, "gap:");
    p = put_integer(p, 1234, 6);
    p = put_integer(p, -5, 3);
    p = put_integer(p, 123456, 5);
    EXPECT_EQ(std::string(buf, p), "gap:  1234 -5*****");
}

// The shapes that the output files write with a constant shape: the
// difference file (time 11.7, metres 12.3) and the draped file (time 10.7,
// latitude 12.7, longitude 13.7, height 9.2, a1 and a2 8.3, a3 9.3); and
// 6.1, narrower than the fast path takes.
struct ConstantShape {
    int w, d;
    // A put_field instantiation with its shape fixed at compile time; w and d name that same shape
    // for put_real.
    char* (*put)(char*, double);
};
constexpr ConstantShape constant_shapes[] = {
    {11, 7, &put_field<11, 7>}, {12, 3, &put_field<12, 3>}, {10, 7, &put_field<10, 7>},
    {12, 7, &put_field<12, 7>}, {13, 7, &put_field<13, 7>}, {9, 2, &put_field<9, 2>},
    {8, 3, &put_field<8, 3>},   {9, 3, &put_field<9, 3>},   {6, 1, &put_field<6, 1>},
};

// Every shape of the output files and console lines, the console's through
// put_real (drift 8.1 and 8.2, GPS start 7.2 and 13.6, tau 6.1): a usual
// value, the widest of each sign that fits, the first that does not, and the
// rounding of the binary value.
TEST(FixedForm, EveryShapeOfTheOutputs) {
    // For example, 999.99999995 in 11.7 stays 999.9999999 because its binary value lies just below
    // the tie, while -9999999.9995 in 12.3 rounds to -10000000.000, which is thirteen characters
    // and so turns to stars.
    struct Case {
        int w, d;
        double v;
        const char* expect;
    } cases[] = {
        {11, 7, 10.000277777777779, " 10.0002778"},
        {11, 7, -0.0002777777777777778, " -0.0002778"},
        {11, 7, 999.99999995, "999.9999999"},  // just below the tie
        {11, 7, -99.9999999, "-99.9999999"},
        {11, 7, 1000.0, "***********"},
        {12, 3, -1234.5678, "   -1234.568"},
        {12, 3, -0.0005, "      -0.001"},
        {12, 3, 99999999.999, "99999999.999"},
        {12, 3, 100000000.0, "************"},
        {12, 3, -9999999.9995, "************"},
        {10, 7, 0.25, " 0.2500000"},
        {10, 7, 23.999999999999, "24.0000000"},
        {10, 7, -9.9999999, "-9.9999999"},
        {10, 7, 99.99999995, "**********"},
        {10, 7, -10.0, "**********"},
        {12, 7, 50.123456789, "  50.1234568"},
        {12, 7, -89.99999995, " -90.0000000"},
        {12, 7, 1000.0, "1000.0000000"},
        {12, 7, -100.0, "-100.0000000"},
        {12, 7, -1000.0, "************"},
        {13, 7, 8.123456789, "    8.1234568"},
        {13, 7, -179.99999995, " -179.9999999"},
        {13, 7, 10000.0, "10000.0000000"},
        {13, 7, -1000.0, "-1000.0000000"},
        {13, 7, 100000.0, "*************"},
        {9, 2, 1234.565, "  1234.57"},
        {9, 2, -0.005, "    -0.01"},
        {9, 2, -0.004, "     0.00"},
        {9, 2, 999999.99, "999999.99"},
        {9, 2, -99999.99, "-99999.99"},
        {9, 2, 1000000.0, "*********"},
        {9, 2, -100000.0, "*********"},
        {8, 3, 1.2345, "   1.234"},
        {8, 3, -0.0005, "  -0.001"},
        {8, 3, 9999.999, "9999.999"},
        {8, 3, -999.999, "-999.999"},
        {8, 3, 10000.0, "********"},
        {8, 3, -1000.0, "********"},
        {9, 3, 359.9995, "  360.000"},
        {9, 3, 99999.999, "99999.999"},
        {9, 3, -9999.999, "-9999.999"},
        {9, 3, 100000.0, "*********"},
        {9, 3, -10000.0, "*********"},
        {8, 1, 123.45, "   123.5"},
        {8, 1, 999999.95, "999999.9"},
        {8, 1, -99999.9, "-99999.9"},
        {8, 1, -100000.0, "********"},
        {8, 2, 12.345, "   12.35"},
        {8, 2, 0.125, "    0.12"},
        {8, 2, 99999.995, "99999.99"},
        {8, 2, -9999.99, "-9999.99"},
        {8, 2, -10000.0, "********"},
        {7, 2, 0.22, "   0.22"},
        {7, 2, 23.995, "  24.00"},
        {7, 2, 9999.99, "9999.99"},
        {7, 2, -999.99, "-999.99"},
        {7, 2, -0.004, "   0.00"},
        {7, 2, 10000.0, "*******"},
        {13, 6, 800.0, "   800.000000"},
        {13, 6, 86399.9999995, " 86399.999999"},
        {13, 6, 999999.999999, "999999.999999"},
        {13, 6, -99999.999999, "-99999.999999"},
        {13, 6, 1000000.0, "*************"},
        {6, 1, 60.0, "  60.0"},
        {6, 1, 0.05, "   0.1"},
        {6, 1, 9999.9, "9999.9"},
        {6, 1, -999.9, "-999.9"},
        {6, 1, -0.04, "   0.0"},
        {6, 1, 9999.95, "******"},
    };
    char buf[max_field_width];
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.v << " in " << c.w << "." << c.d);
        EXPECT_EQ(real_field(c.v, c.w, c.d), c.expect);
        // Where a put_field of the same shape exists, such as 11.7 or 6.1, it must give exactly
        // put_real's text.
        for (const ConstantShape& s : constant_shapes) {
            if (s.w == c.w && s.d == c.d) {
                EXPECT_EQ(std::string(buf, s.put(buf, c.v)), c.expect);
            }
        }
    }

    // The fill report's counts: nfill in 6 characters, maxgap in 5.
    struct IntegerCase {
        // For example, -99999 fits 6 characters with its sign, while 1000000 needs seven and
        // becomes stars.
        std::int64_t v;
        int w;
        const char* expect;
    } integers[] = {
        {43200, 6, " 43200"}, {999999, 6, "999999"}, {-99999, 6, "-99999"}, {1000000, 6, "******"},
        {2, 5, "    2"},      {43201, 5, "43201"},   {99999, 5, "99999"},   {100000, 5, "*****"},
    };
    for (const IntegerCase& c : integers) {
        EXPECT_EQ(std::string(buf, put_integer(buf, c.v, c.w)), c.expect) << c.v << " in " << c.w;
    }
}

// The layout of a field built from the library's exact fixed notation.
std::string reference_field(double v, int w, int d) {
    // Prints |v| with exactly d decimals, adds a minus only when some digit is nonzero, appends a
    // point when d is 0 (so 3.5 reads "4."), drops the leading 0 of "0." only if the field is too
    // long, and gives stars if it is still too long.
    const std::string stars(static_cast<std::size_t>(w), '*');
    if (!std::isfinite(v)) return stars;
    // The largest finite double has 309 integer digits, so 400 characters hold it with the up to
    // 26 decimals used here.
    char text[400];
    char* end =
        std::to_chars(text, text + sizeof text, std::fabs(v), std::chars_format::fixed, d).ptr;
    std::string digits(text, end);
    if (d == 0) digits += '.';
    bool nonzero = digits.find_first_of("123456789") != std::string::npos;
    std::string sign = std::signbit(v) && nonzero ? "-" : "";
    std::string s = sign + digits;
    // rfind with position 0 tests whether digits starts with "0.".
    if (s.size() > static_cast<std::size_t>(w) && digits.rfind("0.", 0) == 0)
        s = sign + digits.substr(1);
    if (s.size() > static_cast<std::size_t>(w)) return stars;
    return std::string(static_cast<std::size_t>(w) - s.size(), ' ') + s;
}

// The integer path must agree with the exact fallback for every double.
TEST(FixedForm, MatchesExactDecimalRenderingOnRandomValues) {
    // The fixed seed makes every run draw the same values, so a failure repeats.
    std::mt19937_64 rng(20261211);
    std::uniform_int_distribution<int> exponent(-40, 40);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    std::uniform_int_distribution<std::uint64_t> bits;
    for (int k = 0; k < 2'000'000; ++k) {
        double v;
        // The four kinds of values take turns, k % 4 choosing the kind.
        switch (k % 4) {
            case 0:
                v = unit(rng) * std::pow(10.0, exponent(rng));
                break;
            case 1: {  // any bit pattern at all
                std::uint64_t b = bits(rng);
                std::memcpy(&v, &b, sizeof v);
                break;
            }
            case 2:
                // Thousandths plus 0.0005 lie at or next to a tie of the third decimal.
                v = std::round(unit(rng) * 1e6) / 1000.0 + 0.0005;
                break;  // near ties
            default:
                // A whole number up to 4096 scaled by 2^-(k % 12) is an exact binary fraction, so
                // its ties are exact ties.
                v = std::ldexp(std::round(unit(rng) * 4096.0), -(k % 12));
                break;  // exact ties
        }
        // d runs from 0 to 9, except when k ends in 9, where it is k % 27 and reaches up to 26.
        int d = static_cast<int>(k % 10 == 9 ? k % 27 : k % 10);  // now and then beyond 19
        // w runs from d + 1 to d + 14 and changes once every ten k, so both overflowing and padded
        // fields are hit.
        int w = d + 1 + static_cast<int>((k / 10) % 14);
        ASSERT_EQ(real_field(v, w, d), reference_field(v, w, d)) << v << " " << w << "." << d;
    }
}

// The shapes of the output files, inlined with their constant shape.
TEST(FixedForm, CompileTimeShapesMatchTheExactRendering) {
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    std::uniform_int_distribution<int> exponent(-12, 9);
    char buf[max_field_width];
    for (int k = 0; k < 1'000'000; ++k) {
        double v = unit(rng) * std::pow(10.0, exponent(rng));
        // Every third value sits near a tie of the fourth decimal.
        if (k % 3 == 0) v = std::round(v * 1e4) / 1e4 + 0.00005;  // near ties
        // Each value goes through every constant shape, and the first mismatch stops the test.
        for (const ConstantShape& s : constant_shapes) {
            ASSERT_EQ(std::string(buf, s.put(buf, v)), reference_field(v, s.w, s.d))
                << v << " in " << s.w << "." << s.d;
        }
    }
}

}  // namespace
}  // namespace tolvek
