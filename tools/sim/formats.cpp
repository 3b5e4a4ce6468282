/*
 * Writes each GPS and INS record again in five other layouts. gps() turns one GPS record into a
 * fixed-width solution line, a GGA and an RMC sentence in UTC, and an ISO-timed CSV line. ins()
 * turns one INS record into a CSV line and a binary record of 17 doubles. Each line is built in a
 * stack Line, and put() copies its view into a stream. The UTC parts come from utc(), which splits
 * GPS seconds into whole ten-thousandths so the digits never round up. flush() and finish() act on
 * all five streams in one fixed order.
 */
#include "formats.hpp"

#include <bit>
#include <cmath>
#include <cstring>
#include <numbers>
#include <string_view>

#include "tolvek/calendar.hpp"
#include "tolvek/fields.hpp"
#include "tolvek/output.hpp"

namespace sim {

namespace {

constexpr double kSecondsPerWeek = 604800.0;
constexpr double kGeoidSeparation = 41.25;  // m, the same everywhere: only its sum matters

// Appends `bytes` to the output.
void put(tolvek::OutputStream& out, std::string_view bytes) {
    // Reserves room for the bytes, copies them in and commits up to the end of the copy.
    char* p = out.reserve(bytes.size());
    bytes.copy(p, bytes.size());
    out.commit(p + bytes.size());
}

// A line assembled from fields and literals.
class Line {
  public:
    Line& real(double v, int w, int d) {
        p_ = tolvek::put_real(p_, v, w, d);
        return *this;
    }
    // A real with `d` decimals and nothing before it: the field's blanks dropped.
    Line& number(double v, int d) {
        p_ = tolvek::put_number(p_, v, d);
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
        // Only the leading blanks become zeros, so 7 in a width of 2 gives "07"; the loop stops at
        // the first non-blank character.
        for (char* c = start; c < p_ && *c == ' '; ++c) *c = '0';
        return *this;
    }
    std::string_view view() const { return {buf_, static_cast<std::size_t>(p_ - buf_)}; }
    void clear() { p_ = buf_; }

  private:
    // Holds one line; each builder call takes the new end returned by the tolvek field writer, and
    // p_ follows it.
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
    // Leap seconds are taken off before rounding to whole ten-thousandths, so hours, minutes and
    // seconds are later cut from one integer and cannot disagree.
    const long long ticks = std::llround((gps_sow - leap) * 1e4);
    // Floor division, so a time just before the day boundary lands on the previous day: sow 10
    // with leap 18 gives ticks -80000, days -1 and of_day 863920000, which is 23:59:52.0000 on the
    // day before.
    const long long days = ticks >= 0 ? ticks / per_day : (ticks - per_day + 1) / per_day;
    const long long of_day = ticks - days * per_day;
    // The day number is the week times seven plus the day offset; 36000000 ticks make an hour and
    // 600000 make a minute.
    return {tolvek::date_of_gps_day(week * 7 + static_cast<long>(days)),
            static_cast<long>(of_day / 36000000), static_cast<long>(of_day / 600000 % 60),
            static_cast<long>(of_day % 600000)};
}

// hhmmss.ssss, or hh:mm:ss.ssss with `colons`.
void time_of_day(Line& l, const UtcTime& u, bool colons) {
    const char* sep = colons ? ":" : "";
    l.zeros(u.hour, 2).text(sep).zeros(u.minute, 2).text(sep);
    // The seconds are the whole part of the ten-thousandths within the minute, and the fraction is
    // their remainder in four digits: 523456 gives 52.3456.
    l.zeros(u.tenths_of_ms / 10000, 2).text(".").zeros(u.tenths_of_ms % 10000, 4);
}

// NMEA (d)ddmm.mmmmmmmm and its hemisphere, from whole units of 1e-8 minute.
void nmea_angle(Line& l, double deg, int degree_digits, char plus, char minus) {
    constexpr long long per_minute = 100000000;
    // Rounding once to whole units of 1e-8 minute keeps 59.999999999 minutes from printing as 60.
    // Instead they carry into the degrees. For example, 56.2 degrees gives 3372 minutes, so
    // 5612.00000000,N.
    const long long units = std::llround(std::fabs(deg) * 60.0 * per_minute);
    const long long minutes = units / per_minute;
    l.zeros(static_cast<long>(minutes / 60), degree_digits)
        .zeros(static_cast<long>(minutes % 60), 2);
    l.text(".").zeros(static_cast<long>(units % per_minute), 8);
    // The sign only chooses the hemisphere letter; the digits come from the absolute value.
    const char h[3] = {',', deg < 0 ? minus : plus, '\0'};
    l.text(h);
}

std::string checksum(std::string_view body) {
    unsigned x = 0;
    // The NMEA checksum is the XOR of every byte between the dollar sign and the asterisk. It is
    // written as two upper-case hex digits, followed by CR LF.
    for (char c : body) x ^= static_cast<unsigned char>(c);
    const char* hex = "0123456789ABCDEF";
    return {'*', hex[x >> 4], hex[x & 15], '\r', '\n'};
}

void sentence(tolvek::OutputStream& out, const Line& body) {
    put(out, "$");
    put(out, body.view());
    put(out, checksum(body.view()));
}

}  // namespace

OtherFormats::OtherFormats(const std::string& dir, long week, int leap)
    : week_(week),
      leap_(leap),
      pos_(dir + "/gps.pos"),
      nmea_(dir + "/gps.nmea"),
      gps_csv_(dir + "/gps.csv"),
      ins_csv_(dir + "/ins.csv"),
      sbet_(dir + "/ins.sbet") {
    put(pos_,
        "% program   : tolvek-sim\n"
        "% (lat/lon/height=WGS84/ellipsoidal,Q=1:fix,2:float,3:sbas,4:dgps,5:single,"
        "6:ppp,ns=# of satellites)\n"
        "%  GPST                  latitude(deg) longitude(deg)  height(m)   Q  ns   "
        "sdn(m)   sde(m)   sdu(m)  sdne(m)  sdeu(m)  sdun(m) age(s)  ratio\n");
    put(gps_csv_, "time,latitude,longitude,height\n");
    put(ins_csv_, "gps_time,latitude,longitude,height,roll,pitch,heading,alt_height\n");
}

void OtherFormats::gps(const double v[4]) {
    // v[0] may run past one week: 605000 s gives sow 200 and adds one week to week_.
    const double sow = std::fmod(v[0], kSecondsPerWeek);
    const long w = week_ + static_cast<long>(v[0] / kSecondsPerWeek);
    Line l;
    l.integer(w, 4).real(sow, 12, 4).real(v[1], 16, 10).real(v[2], 16, 10).real(v[3], 11, 4);
    // Quality 1, ten satellites and the standard deviations are constant, so only the time and
    // position vary between lines.
    l.text("   1  10   0.5000   0.5000   1.0000   0.0000   0.0000   0.0000   0.00    0.0\n");
    put(pos_, l.view());

    // The NMEA and CSV lines share one UTC split, so they agree to the ten-thousandth.
    const UtcTime u = utc(w, sow, leap_);
    l.clear();
    l.text("GPGGA,");
    time_of_day(l, u, false);
    l.text(",");
    nmea_angle(l, v[1], 2, 'N', 'S');
    l.text(",");
    nmea_angle(l, v[2], 3, 'E', 'W');
    // GGA carries the height above the geoid and the separation as separate fields. With v[3] =
    // 100 they are 58.7500 and 41.2500, whose sum is the record's height again.
    l.text(",4,10,0.8,").number(v[3] - kGeoidSeparation, 4).text(",M,");
    l.number(kGeoidSeparation, 4).text(",M,,");
    sentence(nmea_, l);
    l.clear();
    l.text("GPRMC,");
    time_of_day(l, u, false);
    l.text(",A,");
    nmea_angle(l, v[1], 2, 'N', 'S');
    l.text(",");
    nmea_angle(l, v[2], 3, 'E', 'W');
    // RMC's date is ddmmyy, taken from the same UTC day as the time. It can therefore lag the GPS
    // day by the leap seconds just after midnight.
    l.text(",0.0,0.0,").zeros(u.date.day, 2).zeros(u.date.month, 2).zeros(u.date.year % 100, 2);
    l.text(",,,A");
    sentence(nmea_, l);

    l.clear();
    l.zeros(u.date.year, 4).text("-").zeros(u.date.month, 2).text("-").zeros(u.date.day, 2);
    l.text("T");
    time_of_day(l, u, true);
    l.text("Z,");
    l.number(v[1], 10).text(",").number(v[2], 10).text(",").number(v[3], 4).text("\n");
    put(gps_csv_, l.view());
}

void OtherFormats::ins(const double v[8]) {
    // The doubles are written as they lie in memory, so this only compiles where memory holds them
    // in little-endian byte order.
    static_assert(std::endian::native == std::endian::little);
    const double rad = std::numbers::pi / 180.0;
    Line l;
    // Hours of the week's first day times 3600 give seconds of the week, used in both files.
    const double sow = v[0] * 3600.0;  // hours of the week's first day
    l.number(sow, 6);
    // Decimals per column; index 0 is never read because the time is written before the loop with
    // 6 decimals.
    const int decimals[8] = {0, 10, 10, 4, 4, 4, 4, 4};
    for (int i = 1; i < 8; ++i) l.text(",").number(v[i], decimals[i]);
    l.text("\n");
    put(ins_csv_, l.view());
    // No velocities, wander angle, accelerations or rates: tolvek does not use them.
    const double record[17] = {sow, v[1] * rad, v[2] * rad, v[3],       0, 0,
                               0,   v[4] * rad, v[5] * rad, v[6] * rad, 0, 0,
                               0,   0,          0,          0,          0};
    // Seventeen doubles per record: time, latitude and longitude in radians, height, three zeros,
    // then roll, pitch and heading in radians, and seven zeros. The alternative height v[7] goes
    // only to the CSV.
    put(sbet_, {reinterpret_cast<const char*>(record), sizeof record});
}

void OtherFormats::flush() {
    // Walks the five streams in the same order finish() uses.
    for (auto* f : {&pos_, &nmea_, &gps_csv_, &ins_csv_, &sbet_}) f->flush();
}

void OtherFormats::finish() {
    for (auto* f : {&pos_, &nmea_, &gps_csv_, &ins_csv_, &sbet_}) f->finish();
}

}  // namespace sim
