// A track read in memory must hold exactly what reading its written layout
// back gives: the read-back without text against the text itself.
#include "formats/track_output.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "text/fixed_form.hpp"
#include "text/real_parse.hpp"

namespace tolvek::formats {
namespace {

double through_text(char* (*put)(char*, double), double v) {
    char text[64];
    const char* end = put(text, v);
    const char* begin = text;
    while (*begin == ' ') ++begin;
    double back = 0.0;
    EXPECT_EQ(parse_real(begin, end, back), ParseStatus::ok) << std::string(begin, end);
    return back;
}

char* hours_field(char* p, double v) {
    return put_real(p, v, 16, 10);
}

// Random doubles, and doubles read from text of a few decimals (the values
// that files hold), ties of the rounding, and the bottoms of binades.
double sample(std::mt19937_64& rng, double range) {
    std::uniform_real_distribution<double> u(-range, range);
    switch (rng() % 4) {
        case 0:
            return u(rng);
        case 1: {
            const double v = u(rng);
            char text[64];
            std::snprintf(text, sizeof text, "%.*f", static_cast<int>(rng() % 11), v);
            return std::strtod(text, nullptr);
        }
        case 2:  // k / 2^11: an exact tie at ten decimals
            return static_cast<double>(static_cast<long>(rng() % 200000) - 100000) / 2048.0;
        default:  // powers of two and their neighbours
            return std::nextafter(std::ldexp(1.0, static_cast<int>(rng() % 20) - 10),
                                  (rng() & 1) ? 0.0 : 1e9);
    }
}

TEST(AsWritten, EqualsTheLayoutsTextReadBack) {
    std::mt19937_64 rng(7);
    for (int k = 0; k < 400'000; ++k) {
        InsRecord rec;
        const double hours = sample(rng, 999.0);
        rec.lat = sample(rng, 90.0);
        rec.lon = sample(rng, 180.0);
        rec.h = sample(rng, 99999.0);
        for (double& a : rec.a) a = sample(rng, 999999.0);
        rec.alt = sample(rng, 99999.0);
        double got[8];
        as_written(rec, hours, got);
        const double want[8] = {
            through_text(hours_field, hours),         through_text(hours_field, rec.lat),
            through_text(hours_field, rec.lon),       through_text(put_field<12, 4>, rec.h),
            through_text(put_field<15, 6>, rec.a[0]), through_text(put_field<15, 6>, rec.a[1]),
            through_text(put_field<15, 6>, rec.a[2]), through_text(put_field<12, 4>, rec.alt)};
        for (int i = 0; i < 8; ++i)
            ASSERT_EQ(std::memcmp(&got[i], &want[i], sizeof got[i]), 0)
                << "value " << i << " of record " << k << ": " << got[i] << " != " << want[i];
    }
}

}  // namespace
}  // namespace tolvek::formats
