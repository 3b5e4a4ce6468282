#include "formats/track_output.hpp"

#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "formats/exit_codes.hpp"
#include "grid/constants.hpp"
#include "text/fixed_field.hpp"
#include "text/fixed_form.hpp"
#include "text/real_parse.hpp"
#include "tolvek/output.hpp"

namespace tolvek::formats {

TrackOutput::TrackOutput(std::string name, int input_fd)
    : name_(std::move(name)), block_(tolvek::take_block(block_size)) {
    if (name_.empty()) {
        fd_ = STDOUT_FILENO;
        return;
    }
    if (!file_.open(name_, false))
        fail(std::string("cannot ") + file_.what() + " output file \"" + name_ + "\"");
    // Its conversion would take the place of the only copy of the track.
    if (file_.is_file_of(input_fd))
        throw RunFailure{exit_file,
                         "output file \"" + name_ + "\" is the input file; it was left unchanged"};
    fd_ = file_.fd();
}

void TrackOutput::fail(const std::string& what) const {
    throw RunFailure{exit_file, what + ": " + std::strerror(errno)};
}

void TrackOutput::flush() {
    if (!write_all(fd_, block_.get(), used_))
        fail("cannot write " +
             (name_.empty() ? std::string("standard output") : "output file \"" + name_ + "\""));
    used_ = 0;
}

void TrackOutput::write(std::string_view text) {
    while (!text.empty()) {
        if (used_ == block_size) flush();
        const std::size_t n = std::min(text.size(), block_size - used_);
        std::memcpy(block_.get() + used_, text.data(), n);
        used_ += n;
        text.remove_prefix(n);
    }
}

void TrackOutput::finish() {
    flush();
    if (!name_.empty() && !file_.place()) fail("cannot write output file \"" + name_ + "\"");
}

namespace {

// Each limit is a power of ten less half a unit of the field's last decimal
// (as the nearest double, which lies below it): a value that rounds up to
// the power would take the blank before its field, or not fit at all.
constexpr double max_time = 99999999.9999995;  // s, 6 decimals
constexpr double max_height = 99999.99995;     // m, 4 decimals
constexpr double max_hours = 999.99999999995;  // 10 decimals
constexpr double max_passed = 999999.9999995;  // 6 decimals

bool position_in_range(double lat, double lon, double h) {
    return lat >= -90.0 && lat <= 90.0 && lon >= -180.0 && lon <= 360.0 &&
           std::fabs(h) < max_height;
}

}  // namespace

bool writable(const GpsFix& fix) {
    return position_in_range(fix.lat, fix.lon, fix.h) && std::fabs(fix.time) < max_time;
}

bool writable(const InsRecord& rec, double hours) {
    return position_in_range(rec.lat, rec.lon, rec.h) && std::fabs(rec.alt) < max_height &&
           std::fabs(hours) < max_hours && std::fabs(rec.a[0]) < max_passed &&
           std::fabs(rec.a[1]) < max_passed && std::fabs(rec.a[2]) < max_passed;
}

void put_gps(TrackOutput& out, const GpsFix& fix) {
    char* p = out.reserve();
    p = tolvek::put_field<16, 6>(p, fix.time);
    p = tolvek::put_real(p, fix.lat, 16, 10);
    p = tolvek::put_real(p, fix.lon, 16, 10);
    p = tolvek::put_field<12, 4>(p, fix.h);
    *p++ = '\n';
    out.commit(p);
}

void put_ins(TrackOutput& out, const InsRecord& rec, double hours) {
    char* p = out.reserve();
    p = tolvek::put_real(p, hours, 16, angle_decimals);
    p = tolvek::put_real(p, rec.lat, 16, angle_decimals);
    p = tolvek::put_real(p, rec.lon, 16, angle_decimals);
    p = tolvek::put_field<12, height_decimals>(p, rec.h);
    for (double a : rec.a) p = tolvek::put_field<15, passed_decimals>(p, a);
    p = tolvek::put_field<12, height_decimals>(p, rec.alt);
    *p++ = '\n';
    out.commit(p);
}

namespace {

// The value a field of the written layout gives back: the field's text read
// as tolvek reads a value. `put` writes the field into a buffer.
template <class Put>
double read_back(double v, Put&& put) {
    char text[64];
    const char* end = put(text, v);
    const char* begin = text;
    while (*begin == ' ') ++begin;
    double back = 0.0;
    tolvek::parse_real(begin, end, back);
    return back;
}

// The same without the text, for the usual case: the field shows |v| x 10^d
// rounded to an integer q, and reading its text gives the double nearest to
// q / 10^d. That is v itself when v lies within half a unit of its last place
// of q / 10^d (a value that came from text of at most d decimals), else one
// division of exact operands gives it. Values whose scaled value is an exact
// tie, too large or too small go through the text.
template <int d>
[[gnu::always_inline]] inline bool read_back_fast(double v, double& back) {
    using tolvek::field::u128;
    const auto bits = std::bit_cast<std::uint64_t>(v);
    const int biased = static_cast<int>((bits >> 52) & 0x7ff);
    if (biased == 0 || biased == 0x7ff) return false;  // zero, subnormal, infinite or NaN
    const std::uint64_t mant = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
    const int s = 1075 - biased;  // |v| = mant / 2^s
    if (s <= 0 || s >= 120) return false;
    constexpr std::uint64_t scale = tolvek::field::powers_of_ten[d];
    const u128 scaled = u128{mant} * scale;
    const u128 unit = u128{1} << s;  // one of q's units, in those of scaled
    const u128 rest = scaled & (unit - 1);
    const u128 half = unit >> 1;
    if (rest == half) return false;
    const bool up = rest > half;
    const u128 q = (scaled >> s) + (up ? 1 : 0);
    if (q >= (u128{1} << 53)) return false;
    // |v - q / 10^d| in units of 2^-s / 10^d, against half of v's last place;
    // v at the bottom of its binade has a closer neighbour below and is left
    // to the division.
    const u128 off = up ? unit - rest : rest;
    if (mant != (std::uint64_t{1} << 52) && 2 * off < u128{scale}) {
        back = v;
        return true;
    }
    back = static_cast<double>(static_cast<std::uint64_t>(q)) / static_cast<double>(scale);
    if ((bits >> 63) != 0 && q != 0) back = -back;
    return true;
}

double field_16_10(double v) {
    double back;
    if (read_back_fast<10>(v, back)) return back;
    return read_back(v, [](char* p, double x) { return tolvek::put_real(p, x, 16, 10); });
}
template <int W, int D>
double field(double v) {
    double back;
    if (read_back_fast<D>(v, back)) return back;
    return read_back(v, [](char* p, double x) { return tolvek::put_field<W, D>(p, x); });
}

}  // namespace

void append_as_written(GpsTrack& track, const GpsFix& fix) {
    track.time.push_back(field<16, 6>(fix.time));
    track.lat.push_back(field_16_10(fix.lat));
    track.lon.push_back(field_16_10(fix.lon));
    track.height.push_back(field<12, 4>(fix.h));
}

double layout_hours(double seconds, double day_start) {
    const double hours = (seconds - day_start) * tolvek::per_3600;
    return std::fabs(hours) < 1000.0 ? field_16_10(hours) : hours;
}

void as_written(const InsRecord& rec, double hours, double (&values)[8]) {
    values[0] = field_16_10(hours);
    if (rec.as_written) {
        const double taken[7] = {rec.lat, rec.lon, rec.h, rec.a[0], rec.a[1], rec.a[2], rec.alt};
        std::copy(std::begin(taken), std::end(taken), values + 1);
        return;
    }
    values[1] = field_16_10(rec.lat);
    values[2] = field_16_10(rec.lon);
    values[3] = field<12, height_decimals>(rec.h);
    values[4] = field<15, passed_decimals>(rec.a[0]);
    values[5] = field<15, passed_decimals>(rec.a[1]);
    values[6] = field<15, passed_decimals>(rec.a[2]);
    values[7] = field<12, height_decimals>(rec.alt);
}

}  // namespace tolvek::formats
