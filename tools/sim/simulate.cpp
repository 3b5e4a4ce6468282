#include "simulate.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <memory>

#include "common/fields.hpp"
#include "flight_path.hpp"
#include "formats.hpp"
#include "grid/constants.hpp"
#include "ins_error.hpp"
#include "position.hpp"
#include "rng.hpp"
#include "streams.hpp"
#include "text/output_file.hpp"

namespace sim {

namespace {

constexpr double kSecondsPerHour = 3600.0;

// Decimals of the written values: times in hours and angles in degrees 10,
// heights, attitudes and GPS times in seconds 4.
constexpr int kTimeDecimals = 10;
constexpr int kAngleDecimals = 10;
constexpr int kHeightDecimals = 4;
constexpr int kAttitudeDecimals = 4;
constexpr int kGpsTimeDecimals = 4;

// Room for the longest line of any of the files.
constexpr std::size_t kLongestLine = 256;

long record_count(double duration_s, double rate_hz) {
    // The small allowance keeps a last record that lands on the end despite rounding.
    return static_cast<long>(std::floor(duration_s * rate_hz + 1e-9)) + 1;
}

// A text file written line by line through tolvek's output block.
class TextFile {
  public:
    explicit TextFile(const std::string& path) : file_(path) {
        file_.open({});  // the simulator reads no file
    }
    // Room for one line; end() it where it stops.
    char* line() { return file_.reserve(kLongestLine); }
    void end(char* p) {
        *p++ = '\n';
        file_.commit(p);
    }
    void finish() { file_.finish(); }

  private:
    tolvek::OutputFile file_;
};

template <int D>
char* put_value(char* p, double v) {
    *p++ = ' ';
    return tools::put_number<D>(p, v);
}

void put_track_line(TextFile& out, double hours, const Position& p, const Attitude& a,
                    double alt_height) {
    char* q = tools::put_number<kTimeDecimals>(out.line(), hours);
    q = put_value<kAngleDecimals>(q, p.lat);
    q = put_value<kAngleDecimals>(q, p.lon);
    q = put_value<kHeightDecimals>(q, p.height);
    q = put_value<kAttitudeDecimals>(q, a.roll);
    q = put_value<kAttitudeDecimals>(q, a.pitch);
    q = put_value<kAttitudeDecimals>(q, a.heading);
    q = put_value<kHeightDecimals>(q, alt_height);
    out.end(q);
}

// INS and truth are written in one sweep: the truth is needed for both anyway.
long write_ins_and_truth(const SimOptions& o, const FlightPath& path, double start_s) {
    const std::string dir = o.out_dir + "/";
    TextFile ins(dir + "ins.txt");
    std::unique_ptr<TextFile> truth;
    if (o.write_truth) truth = std::make_unique<TextFile>(dir + "truth.txt");
    InsErrorModel model(o.seed, o.ins_alt_height);
    const long count = record_count(o.duration_s, o.ins_rate_hz);
    for (long j = 0; j < count; ++j) {
        const double t = static_cast<double>(j) / o.ins_rate_hz;
        const double hours = (start_s + t) / kSecondsPerHour;
        const FlightState state = path.at(t);
        const Position p = geodetic(state);
        const Attitude a = attitude(state);
        const InsError e = model.next(t);
        if (truth) put_track_line(*truth, hours, p, a, p.height);
        const Attitude sensed{a.roll + e.roll, a.pitch + e.pitch,
                              wrap_degrees(a.heading + e.heading)};
        put_track_line(ins, hours, displaced(p, e.north, e.east, e.up), sensed,
                       p.height + e.alt_up);
    }
    ins.finish();
    if (truth) truth->finish();
    return count;
}

void put_gps_line(TextFile& out, const SimOptions& o, long number, double seconds,
                  const Position& p) {
    char* q = out.line();
    if (o.gps_header) {
        q = std::to_chars(q, q + 20, number).ptr;
        q = put_value<kAngleDecimals>(q, p.lat);
        q = put_value<kAngleDecimals>(q, p.lon);
        q = put_value<kHeightDecimals>(q, p.height);
        q = put_value<kGpsTimeDecimals>(q, seconds);
    } else {
        q = tools::put_number<kGpsTimeDecimals>(q, seconds);
        q = put_value<kAngleDecimals>(q, p.lat);
        q = put_value<kAngleDecimals>(q, p.lon);
        q = put_value<kHeightDecimals>(q, p.height);
    }
    out.end(q);
}

long write_gps(const SimOptions& o, const FlightPath& path, double start_s,
               const std::vector<Outage>& outages) {
    TextFile out(o.out_dir + "/gps.txt");
    if (o.gps_header)
        out.end(tolvek::put_text(out.line(),
                                 "    no       latitude      longitude     height      time"));
    Rng noise(o.seed, kGpsNoiseStream);
    const double vertical_noise = 2.0 * o.gps_noise_m;
    const double stamp_offset = start_s + o.tshift_s + o.gps_days * tolvek::seconds_per_day;
    const long epochs = record_count(o.duration_s, o.gps_rate_hz);
    long written = 0;
    for (long k = 0; k < epochs; ++k) {
        const double t = static_cast<double>(k) / o.gps_rate_hz;
        if (in_outage(outages, t)) continue;
        const Position truth = geodetic(path.at(t));
        const double north = o.gps_noise_m * noise.normal();
        const double east = o.gps_noise_m * noise.normal();
        const double up = vertical_noise * noise.normal();
        put_gps_line(out, o, ++written, stamp_offset + t, displaced(truth, north, east, up));
    }
    out.finish();
    return written;
}

// The shortest text that reads back as the same double.
std::string shortest(double value) {
    std::array<char, 32> text;
    return std::string(text.data(),
                       std::to_chars(text.data(), text.data() + text.size(), value).ptr);
}

void write_dialogue(const SimOptions& o, const SimSummary& summary) {
    // The window bounds carry the same ten decimals as the INS times, so a bound
    // placed on a record's time reads back as exactly that time.
    const std::string text =
        "ins.txt\ngps.txt\n" + tools::number_text(summary.t0_hours, kTimeDecimals) + ' ' +
        tools::number_text(summary.t1_hours, kTimeDecimals) + ' ' + shortest(o.tshift_s) + ' ' +
        shortest(o.tau_s) + ' ' + (o.gps_header ? 'T' : 'F') + ' ' + (o.ins_alt_height ? 'T' : 'F');
    TextFile out(o.out_dir + "/dialogue.txt");
    out.end(tolvek::put_text(out.line(), text));
    out.finish();
}

}  // namespace

SimSummary write_flight(const SimOptions& o) {
    std::filesystem::create_directories(o.out_dir);
    // The first record lies on a whole second, so the GPS epochs meet tolvek's one-second grid.
    const double start_s = std::round(o.start_hour * kSecondsPerHour);
    const FlightPath path(o.duration_s, o.seed);
    SimSummary summary;
    summary.outages = plan_outages(o.duration_s, o.outages, o.outage_length_s, o.seed);
    summary.ins_records = write_ins_and_truth(o, path, start_s);
    summary.gps_records = write_gps(o, path, start_s, summary.outages);
    summary.window_cut = o.duration_s > kLongestWindow;
    summary.t0_hours = start_s / kSecondsPerHour;
    summary.t1_hours = (start_s + std::min(o.duration_s, kLongestWindow)) / kSecondsPerHour;
    write_dialogue(o, summary);
    if (o.other_formats) write_other_formats(o.out_dir);
    return summary;
}

}  // namespace sim
