// The library's public path, as a program of one's own uses it, over two
// arbitrary track files: read both (their format detected or chosen), drape
// the one onto the other (with or without tshift, with or without its
// estimate), write the outputs, and export each track and the draped one to
// every format a conversion writes. Only the public headers are used.
// Input: a 7-byte header, then the GPS file and the INS file.
//   byte 0  GPS format: bits 0-3 pick Format 0..9 (detect first), 10..15 an
//           out-of-range value; bit 4 utc; bits 5-7 the exports: 0 every
//           format a conversion writes, 1..7 that one alone (a run stays quick)
//   byte 1  INS format, as bits 0-4 of byte 0
//   byte 2  bit 0 tshift given (byte 3), bit 1 tshift_auto, bit 2 unsound
//           tracks draped as they are, bit 3 quality, bit 4 the file drape
//           too, bit 5 keep_ins_height, bit 6 alt_height, bit 7 a 3 s margin
//   byte 3  tshift, signed, in quarter seconds
//   byte 4  bits 0-6 tau in quarter seconds; bit 7 a date for the exports
//   bytes 5-6  length of the GPS file; the rest is the INS file
// A tolvek::Error is an answer; any other exception, a crash, a sanitizer
// report or an ill-formed output aborts. Every message is one line; every
// export is valid UTF-8 of whole lines, of its format's layout, and reads
// back where the library reads that format, with as many records.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>

#include "tolvek/convert.hpp"
#include "tolvek/drape.hpp"
#include "tolvek/draped_file.hpp"
#include "tolvek/read.hpp"

namespace {

using tolvek::ConvertTo;
using tolvek::Format;

constexpr std::size_t header_size = 7;
// A window longer than this many one-second points is a capacity error: each
// execution stays fast whatever times the files hold.
constexpr std::int32_t grid_points = 4000;
constexpr std::size_t sbet_record = 17 * sizeof(double);
constexpr std::size_t gps_record = 61, ins_record = 118, pos_line = 72, dif_line = 49;

std::string sandbox;

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "fuzz_public: %s\n", what.c_str());
    std::abort();
}

std::string path_of(const char* name) {
    return sandbox + "/" + name;
}

void remove_sandbox() {
    for (const char* name : {"gps.in", "ins.in", "out", "tolvek.pos", "tolvek.dif"})
        ::unlink(path_of(name).c_str());
    ::rmdir(sandbox.c_str());
}

void write_bytes(const std::string& path, const std::uint8_t* data, std::size_t size) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) fail("cannot create " + path);
    for (std::size_t done = 0; done < size;) {
        const ssize_t n = ::write(fd, data + done, size - done);
        if (n <= 0) fail("cannot write " + path);
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
}

std::string read_bytes(const std::string& path) {
    std::string s;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) fail("cannot open " + path);
    char buf[4096];
    for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;)
        s.append(buf, static_cast<std::size_t>(n));
    ::close(fd);
    return s;
}

Format format_of(std::uint8_t pick) {
    const int f = pick & 15;
    return static_cast<Format>(f <= 9 ? f : 90 + f);
}

// Every message is one line of valid text.
void on_message(tolvek::MessageKind, std::string_view text) {
    if (text.find('\n') != std::string_view::npos) fail("a message of more than one line");
}

bool valid_utf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        const std::size_t n = c < 0x80         ? 1
                              : (c >> 5) == 6  ? 2
                              : (c >> 4) == 14 ? 3
                              : (c >> 3) == 30 ? 4
                                               : 0;
        if (n == 0 || i + n > s.size()) return false;
        for (std::size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) >> 6) != 2) return false;
        i += n;
    }
    return true;
}

// Text of whole lines, each ending in '\n'.
void check_text(const std::string& out, const char* what) {
    if (!valid_utf8(out)) fail(std::string(what) + " is not valid UTF-8");
    if (!out.empty() && out.back() != '\n') fail(std::string(what) + " ends inside a line");
}

std::size_t count_of(std::string_view text, std::string_view word) {
    std::size_t n = 0;
    for (std::size_t at = text.find(word); at != std::string_view::npos;
         at = text.find(word, at + 1))
        ++n;
    return n;
}

// Lines of one length, each with a blank at every field's start.
void check_records(const std::string& out, std::size_t length, const char* what) {
    if (out.size() % length != 0) fail(std::string(what) + " not made of whole records");
    for (std::size_t at = 0; at < out.size(); at += length) {
        if (out.find('\n', at) != at + length - 1)
            fail(std::string(what) + " holds a record of the wrong length");
        for (std::size_t f = 16; f < 48; f += 16)
            if (out[at + f] != ' ') fail(std::string(what) + " holds a field without a blank");
    }
}

// Every line has as many fields as the header row.
void check_csv(const std::string& out) {
    std::size_t fields = std::string::npos;
    for (std::size_t at = 0; at < out.size(); at = out.find('\n', at) + 1) {
        const std::string_view line(out.data() + at, out.find('\n', at) - at);
        const std::size_t n = count_of(line, ",");
        if (fields != std::string::npos && n != fields) fail("a CSV line of another field count");
        fields = n;
    }
}

// Brackets and braces nest and close outside the strings.
void check_json(const std::string& out) {
    if (!out.starts_with("{\"type\":\"FeatureCollection\"") || !out.ends_with("]}\n"))
        fail("GeoJSON without its frame");
    std::string open;
    bool in_string = false;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const char c = out[i];
        if (in_string) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                in_string = false;
            else if (static_cast<unsigned char>(c) < 0x20)
                fail("a control byte in a JSON string");
        } else if (c == '"') {
            in_string = true;
        } else if (c == '{' || c == '[') {
            open.push_back(c == '{' ? '}' : ']');
        } else if (c == '}' || c == ']') {
            if (open.empty() || open.back() != c) fail("GeoJSON brackets do not nest");
            open.pop_back();
        }
    }
    if (in_string || !open.empty()) fail("GeoJSON left open");
}

void check_kml(const std::string& out) {
    if (!out.starts_with("<?xml") || !out.ends_with("</kml>\n")) fail("KML without its frame");
    const std::size_t from = out.find("<coordinates>\n") + 14;
    const std::size_t to = out.find("</coordinates>");
    for (std::size_t at = from; at < to; at = out.find('\n', at) + 1)
        if (count_of(std::string_view(out).substr(at, out.find('\n', at) - at), ",") != 2)
            fail("a KML coordinate of other than three values");
}

// The records an export of the library's reads back as; it must read.
template <class Read>
std::size_t read_back(Read&& read) {
    try {
        return read();
    } catch (const tolvek::Error& e) {
        fail(std::string("an export does not read back: ") + e.what());
    }
}

// The points of a GPX export whose time, as written, differs from the point's
// before: times go to the millisecond, so points closer than that share one,
// and a reading takes the first of them.
std::size_t distinct_times(std::string_view out) {
    std::size_t n = 0;
    std::string_view last;
    for (std::size_t at = out.find("<time>"); at != std::string_view::npos;
         at = out.find("<time>", at + 1)) {
        const std::string_view time = out.substr(at, out.find('<', at + 1) - at);
        n += time != last;
        last = time;
    }
    return n;
}

// A GPX export of timed points reads back as a GPX track of as many points.
void check_gpx(const std::string& out, const std::string& path) {
    if (!out.starts_with("<?xml") || !out.ends_with("</gpx>\n")) fail("GPX without its frame");
    const std::size_t points = count_of(out, "<trkpt ");
    // Points of an undated track go without times, which a track read needs;
    // points sharing a time as written are passed over by a reading, and
    // refused with it when most of them do.
    if (points == 0 || count_of(out, "<time>") != points || distinct_times(out) != points) return;
    tolvek::ReadOptions o;
    o.from = Format::gpx;
    if (read_back([&] { return tolvek::read_gps(path, o).size(); }) != points)
        fail("a GPX export reads back other points");
}

// Whether the times of an SBET export go on within one week, as a reader
// takes every record of such a file; a track whose times jump is exported
// as it is, and its reading passes over what is out of line.
bool times_in_line(const std::string& out) {
    double last = -1.0;
    for (std::size_t at = 0; at < out.size(); at += sbet_record) {
        double t;
        std::memcpy(&t, out.data() + at, sizeof t);
        if (!(t > last && t < 604800.0)) return false;
        last = t;
    }
    return true;
}

// An SBET export of times in line reads back as a trajectory of as many records.
void check_sbet(const std::string& out, const std::string& path) {
    if (out.size() % sbet_record != 0) fail("SBET not made of whole records");
    if (out.empty() || !times_in_line(out)) return;
    tolvek::ReadOptions o;
    o.from = Format::sbet;
    if (read_back([&] { return tolvek::read_ins(path, o).size(); }) != out.size() / sbet_record)
        fail("an SBET export reads back other records");
}

void check_export(ConvertTo to, const std::string& path) {
    const std::string out = read_bytes(path);
    if (to == ConvertTo::sbet) return check_sbet(out, path);
    check_text(out, "an export");
    switch (to) {
        case ConvertTo::gps:
            return check_records(out, gps_record, "a GPS export");
        case ConvertTo::ins:
            return check_records(out, ins_record, "an INS export");
        case ConvertTo::csv:
            return check_csv(out);
        case ConvertTo::geojson:
            return check_json(out);
        case ConvertTo::kml:
            return check_kml(out);
        case ConvertTo::gpx:
            return check_gpx(out, path);
        case ConvertTo::sbet:
            break;
    }
}

constexpr ConvertTo export_formats[] = {ConvertTo::gps,     ConvertTo::ins, ConvertTo::csv,
                                        ConvertTo::geojson, ConvertTo::kml, ConvertTo::gpx,
                                        ConvertTo::sbet};
// Which exports a run makes: 0 all, k the k-th alone.
unsigned exports = 0;

// The track of `input` in the formats `exports` picks.
void export_all(const std::string& input, const tolvek::ReadOptions& read) {
    const std::string out = path_of("out");
    for (unsigned k = 1; k <= std::size(export_formats); ++k) {
        if (exports != 0 && exports != k) continue;
        const ConvertTo to = export_formats[k - 1];
        ::unlink(out.c_str());
        try {
            tolvek::convert_track(input, out, {read, to}, "fuzz_public");
        } catch (const tolvek::Error&) {
            continue;
        }
        check_export(to, out);
    }
}

// Whole CR LF lines of one length.
void check_lines(const std::string& text, std::size_t length, const char* name) {
    if (text.size() % length != 0) fail(std::string(name) + " is not made of whole lines");
    for (std::size_t i = 0; i < text.size(); i += length)
        if (text.find_first_of("\r\n", i) != i + length - 2 || text[i + length - 1] != '\n')
            fail(std::string(name) + " has a line of the wrong length");
}

// tolvek.pos and tolvek.dif as a drape of `records` records over `seconds` grid seconds.
void check_outputs(std::size_t records, std::size_t seconds) {
    const std::string pos = read_bytes(path_of("tolvek.pos"));
    check_lines(pos, pos_line, "tolvek.pos");
    check_lines(read_bytes(path_of("tolvek.dif")), dif_line, "tolvek.dif");
    if (pos.size() / pos_line != records) fail("tolvek.pos holds other records than draped");
    if (seconds != std::string::npos &&
        read_bytes(path_of("tolvek.dif")).size() / dif_line != seconds)
        fail("tolvek.dif holds other seconds than differences");
    tolvek::DrapedFile back(path_of("tolvek.pos"));
    tolvek::DrapedRecord r;
    bool readable;
    std::size_t read = 0;
    while (back.next(r, readable)) ++read;
    if (read != records) fail("tolvek.pos reads back other records");
}

tolvek::DrapeOptions drape_options(const std::uint8_t* h) {
    tolvek::DrapeOptions o;
    o.tau = (h[4] & 127) / 4.0;
    if (h[2] & 1)
        o.tshift = static_cast<std::int8_t>(h[3]) / 4.0;
    else
        o.tshift.reset();
    o.tshift_auto = (h[2] & 2) != 0;
    o.refuse_unsound = (h[2] & 4) == 0;
    o.quality = (h[2] & 8) != 0;
    o.keep_ins_height = (h[2] & 32) != 0;
    o.alt_height = (h[2] & 64) != 0;
    if (h[2] & 128) o.margin = 3.0;
    o.grid_points = grid_points;
    return o;
}

// The drape of the tracks in memory, its outputs written and exported.
void drape_tracks(const tolvek::ReadOptions& gps_read, const tolvek::ReadOptions& ins_read,
                  const tolvek::DrapeOptions& o, const tolvek::ReadOptions& export_read) {
    const tolvek::GpsTrack gps = tolvek::read_gps(path_of("gps.in"), gps_read, on_message);
    const tolvek::InsTrack ins = tolvek::read_ins(path_of("ins.in"), ins_read, on_message);
    const tolvek::DrapeResult r = tolvek::drape(ins.columns(), gps.columns(), o, on_message);
    if (o.quality && r.quality.size() != r.draped.size()) fail("quality of other records");
    tolvek::write_outputs(r, sandbox);
    check_outputs(r.draped.size(), r.differences.size());
    export_all(path_of("tolvek.pos"), export_read);
}

// The drape of the files, as they stream by.
void drape_files(const tolvek::ReadOptions& gps_read, const tolvek::ReadOptions& ins_read,
                 const tolvek::DrapeOptions& o) {
    tolvek::DrapeFiles files{path_of("ins.in"), path_of("gps.in"),
                             ins_read,          gps_read,
                             sandbox,           o.quality ? path_of("out") : std::string()};
    const tolvek::DrapeReport r = tolvek::drape(files, o, on_message);
    check_outputs(static_cast<std::size_t>(r.ins_in_window), std::string::npos);
}

template <class Body>
void answered(Body&& body) {
    try {
        body();
    } catch (const tolvek::Error&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    struct stat st;
    const char* base = std::getenv("TMPDIR");
    if (::stat("/dev/shm", &st) == 0 && S_ISDIR(st.st_mode) && ::access("/dev/shm", W_OK) == 0)
        base = "/dev/shm";
    std::string pattern =
        std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/tolvek-public-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) fail("mkdtemp");
    sandbox = pattern;
    std::atexit(remove_sandbox);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < header_size) return 0;
    const std::size_t gps_size = std::min<std::size_t>(data[5] | data[6] << 8, size - header_size);
    write_bytes(path_of("gps.in"), data + header_size, gps_size);
    write_bytes(path_of("ins.in"), data + header_size + gps_size, size - header_size - gps_size);
    ::unlink(path_of("tolvek.pos").c_str());
    ::unlink(path_of("tolvek.dif").c_str());

    tolvek::ReadOptions gps_read, ins_read, export_read;
    gps_read.from = format_of(data[0]);
    gps_read.utc = (data[0] & 16) != 0;
    exports = data[0] >> 5;
    ins_read.from = format_of(data[1]);
    ins_read.utc = (data[1] & 16) != 0;
    export_read.from = Format::draped;
    if (data[4] & 128) export_read.date = tolvek::Date{2024, 2, 4};
    const tolvek::DrapeOptions o = drape_options(data);

    answered([&] { export_all(path_of("gps.in"), gps_read); });
    answered([&] { export_all(path_of("ins.in"), ins_read); });
    answered([&] { drape_tracks(gps_read, ins_read, o, export_read); });
    if (data[2] & 16) answered([&] { drape_files(gps_read, ins_read, o); });
    return 0;
}
