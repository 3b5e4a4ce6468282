#include "formats.hpp"

#include <bit>
#include <cmath>
#include <cstring>
#include <fstream>
#include <numbers>
#include <stdexcept>
#include <string_view>

#include "formats/calendar.hpp"
#include "text/block_input.hpp"
#include "text/failure.hpp"
#include "text/files.hpp"
#include "text/fixed_form.hpp"
#include "text/free_reader.hpp"

namespace sim {

namespace {

constexpr double kSecondsPerWeek = 604800.0;
constexpr double kSecondsPerDay = 86400.0;
constexpr double kGeoidSeparation = 41.25;  // m, the same everywhere: only its sum matters
constexpr std::size_t kBlock = 1 << 16;

// The records of one of the flight's own files, read as tolvek reads them.
class NativeFile {
  public:
    explicit NativeFile(const std::string& path)
        : file_(tolvek::open_input("file", path)),
          in_(file_.get(), tolvek::describe("file", path), kBlock),
          reader_(in_) {}

    // The next record of `n` values; false at the end of the file.
    bool next(double* v, std::size_t n) {
        tolvek::Target t[8];
        for (std::size_t i = 0; i < n; ++i) t[i] = tolvek::real_var(v[i]);
        const auto s = reader_.read({t, n});
        if (s == tolvek::ReadStatus::bad_value) throw std::runtime_error(reader_.bad_message());
        return s == tolvek::ReadStatus::complete;
    }

  private:
    tolvek::FileHandle file_;
    tolvek::BlockInput in_;
    tolvek::FreeReader reader_;
};

class Out {
  public:
    explicit Out(const std::string& path) : out_(path, std::ios::binary), path_(path) {
        if (!out_) throw std::runtime_error("cannot write " + path);
    }
    ~Out() noexcept(false) {
        out_.flush();
        if (!out_ && std::uncaught_exceptions() == 0)
            throw std::runtime_error("cannot write " + path_);
    }
    void text(std::string_view s) { out_.write(s.data(), static_cast<std::streamsize>(s.size())); }
    void bytes(const void* p, std::size_t n) {
        out_.write(static_cast<const char*>(p), static_cast<std::streamsize>(n));
    }
    std::ofstream& stream() { return out_; }

  private:
    std::ofstream out_;
    std::string path_;
};

// A line assembled from fields and literals.
class Line {
  public:
    Line& real(double v, int w, int d) {
        p_ = tolvek::put_real(p_, v, w, d);
        return *this;
    }
    // A real with `d` decimals and nothing before it: the field's blanks dropped.
    Line& number(double v, int d) {
        char* start = p_;
        p_ = tolvek::put_real(p_, v, 24, d);
        char* first = start;
        while (first < p_ && *first == ' ') ++first;
        std::memmove(start, first, static_cast<std::size_t>(p_ - first));
        p_ -= first - start;
        return *this;
    }
    Line& integer(long v, int w) {
        p_ = tolvek::put_integer(p_, v, w);
        return *this;
    }
    Line& text(std::string_view s) {
        p_ = tolvek::put_text(p_, s);
        return *this;
    }
    // Digits with leading zeros: put_integer pads with blanks.
    Line& zeros(long v, int w) {
        char* start = p_;
        p_ = tolvek::put_integer(p_, v, w);
        for (char* c = start; c < p_ && *c == ' '; ++c) *c = '0';
        return *this;
    }
    std::string_view view() const { return {buf_, static_cast<std::size_t>(p_ - buf_)}; }
    void clear() { p_ = buf_; }

  private:
    char buf_[512];
    char* p_ = buf_;
};

// A GPS time of the week in UTC: the date and the time of day in
// ten-thousandths of a second, counted in integers so no part rounds up to 60.
struct UtcTime {
    tolvek::Date date;
    long hour, minute, tenths_of_ms;  // tenths_of_ms: [0, 600000)
};

UtcTime utc(long week, double gps_sow, int leap) {
    constexpr long long per_day = 864000000;  // ten-thousandths of a second
    const long long ticks = std::llround((gps_sow - leap) * 1e4);
    const long long days = ticks >= 0 ? ticks / per_day : (ticks - per_day + 1) / per_day;
    const long long of_day = ticks - days * per_day;
    return {tolvek::formats::date_of(week * 7 + static_cast<long>(days)),
            static_cast<long>(of_day / 36000000), static_cast<long>(of_day / 600000 % 60),
            static_cast<long>(of_day % 600000)};
}

// hhmmss.ssss, or hh:mm:ss.ssss with `colons`.
void time_of_day(Line& l, const UtcTime& u, bool colons) {
    const char* sep = colons ? ":" : "";
    l.zeros(u.hour, 2).text(sep).zeros(u.minute, 2).text(sep);
    l.zeros(u.tenths_of_ms / 10000, 2).text(".").zeros(u.tenths_of_ms % 10000, 4);
}

// NMEA (d)ddmm.mmmmmmmm and its hemisphere, from whole units of 1e-8 minute.
void nmea_angle(Line& l, double deg, int degree_digits, char plus, char minus) {
    constexpr long long per_minute = 100000000;
    const long long units = std::llround(std::fabs(deg) * 60.0 * per_minute);
    const long long minutes = units / per_minute;
    l.zeros(static_cast<long>(minutes / 60), degree_digits)
        .zeros(static_cast<long>(minutes % 60), 2);
    l.text(".").zeros(static_cast<long>(units % per_minute), 8);
    const char h[3] = {',', deg < 0 ? minus : plus, '\0'};
    l.text(h);
}

std::string checksum(std::string_view body) {
    unsigned x = 0;
    for (char c : body) x ^= static_cast<unsigned char>(c);
    const char* hex = "0123456789ABCDEF";
    return {'*', hex[x >> 4], hex[x & 15], '\r', '\n'};
}

void sentence(Out& out, const Line& body) {
    out.text("$");
    out.text(body.view());
    out.text(checksum(body.view()));
}

void write_gps_formats(const std::string& dir, long week, int leap) {
    NativeFile gps(dir + "/gps.txt");
    Out pos(dir + "/gps.pos");
    Out nmea(dir + "/gps.nmea");
    Out csv(dir + "/gps.csv");
    pos.text(
        "% program   : tolvek-sim\n"
        "% (lat/lon/height=WGS84/ellipsoidal,Q=1:fix,2:float,3:sbas,4:dgps,5:single,"
        "6:ppp,ns=# of satellites)\n"
        "%  GPST                  latitude(deg) longitude(deg)  height(m)   Q  ns   "
        "sdn(m)   sde(m)   sdu(m)  sdne(m)  sdeu(m)  sdun(m) age(s)  ratio\n");
    csv.text("time,latitude,longitude,height\n");
    double v[4];
    Line l;
    while (gps.next(v, 4)) {
        const double sow = std::fmod(v[0], kSecondsPerWeek);
        const long w = week + static_cast<long>(v[0] / kSecondsPerWeek);
        l.clear();
        l.integer(w, 4).real(sow, 12, 4).real(v[1], 16, 10).real(v[2], 16, 10).real(v[3], 11, 4);
        l.text("   1  10   0.5000   0.5000   1.0000   0.0000   0.0000   0.0000   0.00    0.0\n");
        pos.text(l.view());

        const UtcTime u = utc(w, sow, leap);
        l.clear();
        l.text("GPGGA,");
        time_of_day(l, u, false);
        l.text(",");
        nmea_angle(l, v[1], 2, 'N', 'S');
        l.text(",");
        nmea_angle(l, v[2], 3, 'E', 'W');
        l.text(",4,10,0.8,").number(v[3] - kGeoidSeparation, 4).text(",M,");
        l.number(kGeoidSeparation, 4).text(",M,,");
        sentence(nmea, l);
        l.clear();
        l.text("GPRMC,");
        time_of_day(l, u, false);
        l.text(",A,");
        nmea_angle(l, v[1], 2, 'N', 'S');
        l.text(",");
        nmea_angle(l, v[2], 3, 'E', 'W');
        l.text(",0.0,0.0,").zeros(u.date.day, 2).zeros(u.date.month, 2).zeros(u.date.year % 100, 2);
        l.text(",,,A");
        sentence(nmea, l);

        l.clear();
        l.text(tolvek::formats::format_date(u.date)).text("T");
        time_of_day(l, u, true);
        l.text("Z,");
        l.number(v[1], 10).text(",").number(v[2], 10).text(",").number(v[3], 4).text("\n");
        csv.text(l.view());
    }
}

void write_ins_formats(const std::string& dir) {
    static_assert(std::endian::native == std::endian::little);
    NativeFile ins(dir + "/ins.txt");
    Out csv(dir + "/ins.csv");
    Out sbet(dir + "/ins.sbet");
    csv.text("gps_time,latitude,longitude,height,roll,pitch,heading,alt_height\n");
    const double rad = std::numbers::pi / 180.0;
    double v[8];
    Line l;
    while (ins.next(v, 8)) {
        const double sow = v[0] * 3600.0;  // hours of the week's first day
        l.clear();
        l.number(sow, 6);
        const int decimals[8] = {0, 10, 10, 4, 4, 4, 4, 4};
        for (int i = 1; i < 8; ++i) l.text(",").number(v[i], decimals[i]);
        l.text("\n");
        csv.text(l.view());
        // No velocities, wander angle, accelerations or rates: tolvek does not use them.
        const double record[17] = {sow, v[1] * rad, v[2] * rad, v[3],       0, 0,
                                   0,   v[4] * rad, v[5] * rad, v[6] * rad, 0, 0,
                                   0,   0,          0,          0,          0};
        sbet.bytes(record, sizeof record);
    }
}

}  // namespace

void write_other_formats(const std::string& dir, long week, int leap) {
    try {
        write_gps_formats(dir, week, leap);
        write_ins_formats(dir);
    } catch (const tolvek::RunFailure& f) {
        throw std::runtime_error(f.message);
    }
}

}  // namespace sim
