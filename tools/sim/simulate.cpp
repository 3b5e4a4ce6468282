#include "simulate.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string_view>

#include "flight_path.hpp"
#include "formats.hpp"
#include "ins_error.hpp"
#include "position.hpp"
#include "rng.hpp"
#include "streams.hpp"
#include "tolvek/constants.hpp"
#include "tolvek/fields.hpp"
#include "tolvek/messages.hpp"
#include "tolvek/output.hpp"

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
    explicit TextFile(const std::string& path) : file_(path) {}
    // Room for one line; end() it where it stops.
    char* line() { return file_.reserve(kLongestLine); }
    // Ends the line that starts at `start` at `p`; returns its text without the line end.
    std::string_view end(char* p, const char* start = nullptr) {
        *p++ = '\n';
        file_.commit(p);
        return start ? std::string_view(start, static_cast<std::size_t>(p - 1 - start))
                     : std::string_view();
    }
    void flush() { file_.flush(); }
    void finish() { file_.finish(); }

  private:
    tolvek::OutputStream file_;
};

// Every file of the flight, opened before the first record: a run that fails
// on any of them, or is killed, leaves the directory's files as they were,
// and only a complete run puts the new ones in place, all together.
struct FlightFiles {
    explicit FlightFiles(const SimOptions& o)
        : ins(o.out_dir + "/ins.txt"),
          gps(o.out_dir + "/gps.txt"),
          dialogue(o.out_dir + "/dialogue.txt") {
        if (o.write_truth) truth = std::make_unique<TextFile>(o.out_dir + "/truth.txt");
        if (o.other_formats) other = std::make_unique<OtherFormats>(o.out_dir);
    }

    // Each file is written whole before any is put in place.
    void finish() {
        for (TextFile* f : {&ins, &gps, &dialogue, truth.get()})
            if (f) f->flush();
        if (other) other->flush();
        for (TextFile* f : {&ins, &gps, &dialogue, truth.get()})
            if (f) f->finish();
        if (other) other->finish();
    }

    TextFile ins, gps, dialogue;
    std::unique_ptr<TextFile> truth;
    std::unique_ptr<OtherFormats> other;
};

// The values of a line as tolvek reads them back: the written numbers,
// blank-separated, into v[0..n).
void read_back(std::string_view line, double* v, std::size_t n) {
    const char* p = line.data();
    const char* const end = p + line.size();
    for (std::size_t i = 0; i < n; ++i) {
        while (p < end && *p == ' ') ++p;
        const char* word = p;
        while (p < end && *p != ' ') ++p;
        // The options keep every value within its field, so each reads back.
        if (!tolvek::parse_number(std::string_view(word, static_cast<std::size_t>(p - word)), v[i]))
            v[i] = 0.0;
    }
}

template <int D>
char* put_value(char* p, double v) {
    *p++ = ' ';
    return tolvek::put_number(p, v, D);
}

std::string_view put_track_line(TextFile& out, double hours, const Position& p, const Attitude& a,
                                double alt_height) {
    char* const start = out.line();
    char* q = tolvek::put_number(start, hours, kTimeDecimals);
    q = put_value<kAngleDecimals>(q, p.lat);
    q = put_value<kAngleDecimals>(q, p.lon);
    q = put_value<kHeightDecimals>(q, p.height);
    q = put_value<kAttitudeDecimals>(q, a.roll);
    q = put_value<kAttitudeDecimals>(q, a.pitch);
    q = put_value<kAttitudeDecimals>(q, a.heading);
    q = put_value<kHeightDecimals>(q, alt_height);
    return out.end(q, start);
}

// INS and truth are written in one sweep: the truth is needed for both anyway.
long write_ins_and_truth(const SimOptions& o, const FlightPath& path, double start_s,
                         FlightFiles& files) {
    InsErrorModel model(o.seed, o.ins_alt_height);
    const long count = record_count(o.duration_s, o.ins_rate_hz);
    for (long j = 0; j < count; ++j) {
        const double t = static_cast<double>(j) / o.ins_rate_hz;
        const double hours = (start_s + t) / kSecondsPerHour;
        const FlightState state = path.at(t);
        const Position p = geodetic(state);
        const Attitude a = attitude(state);
        const InsError e = model.next(t);
        if (files.truth) put_track_line(*files.truth, hours, p, a, p.height);
        const Attitude sensed{a.roll + e.roll, a.pitch + e.pitch,
                              wrap_degrees(a.heading + e.heading)};
        const std::string_view line = put_track_line(
            files.ins, hours, displaced(p, e.north, e.east, e.up), sensed, p.height + e.alt_up);
        if (files.other) {
            double v[8];
            read_back(line, v, 8);
            files.other->ins(v);
        }
    }
    return count;
}

void put_gps_line(TextFile& out, OtherFormats* other, const SimOptions& o, long number,
                  double seconds, const Position& p) {
    char* const start = out.line();
    char* q = start;
    if (o.gps_header) {
        q = std::to_chars(q, q + 20, number).ptr;
        q = put_value<kAngleDecimals>(q, p.lat);
        q = put_value<kAngleDecimals>(q, p.lon);
        q = put_value<kHeightDecimals>(q, p.height);
        q = put_value<kGpsTimeDecimals>(q, seconds);
    } else {
        q = tolvek::put_number(q, seconds, kGpsTimeDecimals);
        q = put_value<kAngleDecimals>(q, p.lat);
        q = put_value<kAngleDecimals>(q, p.lon);
        q = put_value<kHeightDecimals>(q, p.height);
    }
    const std::string_view line = out.end(q, start);
    if (!other) return;
    double v[5];
    read_back(line, v, o.gps_header ? 5 : 4);
    if (o.gps_header) v[0] = v[4];  // number, latitude, longitude, height, time
    other->gps(v);
}

long write_gps(const SimOptions& o, const FlightPath& path, double start_s,
               const std::vector<Outage>& outages, FlightFiles& files) {
    TextFile& out = files.gps;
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
        const FlightState state = path.at(t);
        const Position point = geodetic(state);
        const Position fix = o.lever_arm ? antenna(point, attitude(state), *o.lever_arm) : point;
        const double north = o.gps_noise_m * noise.normal();
        const double east = o.gps_noise_m * noise.normal();
        const double up = vertical_noise * noise.normal();
        put_gps_line(out, files.other.get(), o, ++written, stamp_offset + t,
                     displaced(fix, north, east, up));
    }
    return written;
}

// The shortest text that reads back as the same double.
std::string shortest(double value) {
    std::array<char, 32> text;
    return std::string(text.data(),
                       std::to_chars(text.data(), text.data() + text.size(), value).ptr);
}

void write_dialogue(const SimOptions& o, const SimSummary& summary, TextFile& out) {
    // The window bounds carry the same ten decimals as the INS times, so a bound
    // placed on a record's time reads back as exactly that time.
    const std::string text =
        "ins.txt\ngps.txt\n" + tolvek::number_text(summary.t0_hours, kTimeDecimals) + ' ' +
        tolvek::number_text(summary.t1_hours, kTimeDecimals) + ' ' + shortest(o.tshift_s) + ' ' +
        shortest(o.tau_s) + ' ' + (o.gps_header ? 'T' : 'F') + ' ' + (o.ins_alt_height ? 'T' : 'F');
    out.end(tolvek::put_text(out.line(), text));
}

// Makes the output directory; true when it did not exist before.
bool make_directory(const std::string& dir) {
    std::error_code ec;
    const bool made = std::filesystem::create_directories(dir, ec);
    if (ec)
        throw tolvek::Error(tolvek::ErrorKind::io, "cannot create output directory \"" +
                                                       tolvek::shown(dir) + "\": " + ec.message());
    return made;
}

SimSummary simulate(const SimOptions& o) {
    FlightFiles files(o);
    // The first record lies on a whole second, so the GPS epochs meet tolvek's one-second grid.
    const double start_s = std::round(o.start_hour * kSecondsPerHour);
    const FlightPath path(o.duration_s, o.seed);
    SimSummary summary;
    summary.outages = plan_outages(o.duration_s, o.outages, o.outage_length_s, o.seed);
    summary.ins_records = write_ins_and_truth(o, path, start_s, files);
    summary.gps_records = write_gps(o, path, start_s, summary.outages, files);
    summary.window_cut = o.duration_s > kLongestWindow;
    summary.t0_hours = start_s / kSecondsPerHour;
    summary.t1_hours = (start_s + std::min(o.duration_s, kLongestWindow)) / kSecondsPerHour;
    write_dialogue(o, summary, files.dialogue);
    files.finish();
    return summary;
}

}  // namespace

SimSummary write_flight(const SimOptions& o) {
    const bool made = make_directory(o.out_dir);
    // A directory this run made is left only with a flight in it, also when
    // a signal ends the run.
    const int guard = made ? tolvek::remove_on_signal(o.out_dir) : -1;
    try {
        SimSummary summary = simulate(o);
        tolvek::release_on_signal(guard);
        return summary;
    } catch (...) {
        std::error_code ignored;
        if (made) std::filesystem::remove(o.out_dir, ignored);  // only when empty
        tolvek::release_on_signal(guard);
        throw;
    }
}

}  // namespace sim
