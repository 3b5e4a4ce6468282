#include "api/window.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>

#include "grid/constants.hpp"
#include "grid/gps_day.hpp"
#include "grid/grid.hpp"
#include "input/track_sources.hpp"
#include "text/block_input.hpp"
#include "text/failure.hpp"
#include "text/fixed_form.hpp"
#include "text/free_reader.hpp"
#include "text/time_text.hpp"

namespace tolvek {
namespace {

constexpr std::size_t read_block = 1 << 20;  // as the passes read, so values fail alike
constexpr std::size_t tail_size = 1 << 16;   // bytes read from the end of a large INS file

[[noreturn]] void io_failure(const char* what, const std::string& name) {
    throw RunFailure{exit_file,
                     std::string("cannot ") + what + " " + name + ": " + std::strerror(errno)};
}

void to_start(int fd, const std::string& name) {
    if (::lseek(fd, 0, SEEK_SET) < 0) io_failure("go back to the start of", name);
}

[[noreturn]] void bad_value(const FreeReader& in) {
    throw RunFailure{exit_bad_value, in.bad_message()};
}

// Every GPS record, its time made exactly as the GPS pass makes it.
Span read_gps_span(BlockInput& block, const Params& p) {
    const std::string& name = block.name();
    FreeReader in(block);
    if (p.gpshead) {
        ReadStatus header = in.skip_line();
        if (header == ReadStatus::end_of_file)
            throw RunFailure{exit_file, name + " is empty: its header line is missing"};
        if (header == ReadStatus::bad_value) bad_value(in);
    }
    std::int32_t number = 0;
    double time = 0.0, lat = 0.0, lon = 0.0, h = 0.0;
    const std::array<Target, 5> numbered = {integer_var(number), real_var(lat), real_var(lon),
                                            real_var(h), real_var(time)};
    const std::array<Target, 4> plain = {real_var(time), real_var(lat), real_var(lon), real_var(h)};
    const std::span<const Target> layout =
        p.gpshead ? std::span<const Target>(numbered) : std::span<const Target>(plain);
    Span s;
    GpsDay day;
    for (;;) {
        ReadStatus r = in.read(layout);
        if (r == ReadStatus::end_of_file) break;
        if (r == ReadStatus::bad_value) bad_value(in);
        if (!s.any) day = GpsDay(time);
        s.add(day.hours(time) - p.tshift);
    }
    return s;
}

// The first value of a line that holds at least eight plain numbers (blanks,
// tabs or single commas between them; what follows the eighth is not looked at).
std::optional<double> whole_record_time(std::string_view line) {
    int count = 0;
    bool comma = true;  // a comma before the first value would be a null value
    double first = 0.0;
    std::size_t i = 0;
    while (count < 8) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        if (i == line.size()) return std::nullopt;
        if (line[i] == ',') {
            if (comma) return std::nullopt;
            comma = true;
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != ',') ++j;
        double v;
        if (parse_real(line.data() + i, line.data() + j, v) != ParseStatus::ok) return std::nullopt;
        if (count == 0) first = v;
        ++count;
        comma = false;
        i = j;
    }
    return first;
}

bool blank(std::string_view line) {
    return line.find_first_not_of(" \t\r") == std::string_view::npos;
}

// The last record's time from the file's last block, when the last two lines
// that hold anything hold eight plain numbers each: the line before the last
// then ends a record whatever came before it, so the last line starts one.
// Otherwise (records spread over lines, null values, ...) nothing is claimed.
std::optional<double> time_from_tail(int fd, off_t size, const std::string& name) {
    auto tail = std::make_unique<char[]>(tail_size);
    std::size_t got = 0;
    off_t from = size - static_cast<off_t>(tail_size);
    while (got < tail_size) {
        ssize_t n = ::pread(fd, tail.get() + got, tail_size - got, from + static_cast<off_t>(got));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) io_failure("read", name);
        if (n == 0) return std::nullopt;  // the file shrank meanwhile
        got += static_cast<std::size_t>(n);
    }
    std::string_view text(tail.get(), got);
    std::size_t partial = text.find('\n');  // the block's first line may have begun earlier
    if (partial == std::string_view::npos) return std::nullopt;
    text.remove_prefix(partial + 1);
    std::optional<double> last;
    int lines = 0;
    while (!text.empty() && lines < 2) {
        std::string_view body = text.back() == '\n' ? text.substr(0, text.size() - 1) : text;
        std::size_t nl = body.rfind('\n');
        std::size_t begin = nl == std::string_view::npos ? 0 : nl + 1;
        std::string_view line = body.substr(begin);
        text = text.substr(0, begin);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (blank(line)) continue;
        std::optional<double> t = whole_record_time(line);
        if (!t) return std::nullopt;
        if (lines == 0) last = t;
        ++lines;
    }
    return lines == 2 ? last : std::nullopt;
}

// The first INS record's time, and the last one's: from the file's end where
// its layout allows, else by reading on to the end. `fd` is the block's.
Span read_ins_span(BlockInput& block, int fd) {
    const std::string& name = block.name();
    FreeReader in(block);
    std::array<double, 8> values{};
    std::array<Target, 8> vars;
    for (std::size_t k = 0; k < vars.size(); ++k) vars[k] = real_var(values[k]);
    Span s;
    ReadStatus r = in.read(vars);
    if (r == ReadStatus::bad_value) bad_value(in);
    if (r == ReadStatus::end_of_file)
        throw RunFailure{exit_implausible, name + " holds no complete INS record"};
    s.add(values[0]);
    struct stat st;
    if (::fstat(fd, &st) == 0 && st.st_size > static_cast<off_t>(read_block)) {
        if (std::optional<double> last = time_from_tail(fd, st.st_size, name)) {
            s.add(*last);
            return s;
        }
    }
    while ((r = in.read(vars)) == ReadStatus::complete) s.add(values[0]);
    if (r == ReadStatus::bad_value) bad_value(in);
    return s;
}

// Whole seconds of a time in hours, rounded up (or down) unless it lies within
// a microsecond of a whole second: times written with a few decimals of an
// hour need not hit the second exactly.
double whole_seconds(double hours, bool up) {
    double s = hours * 3600.0;
    double r = std::round(s);
    if (std::fabs(s - r) <= 1e-6) return r;
    return up ? std::ceil(s) : std::floor(s);
}

// The GPS pass's hours of a GPS time, the whole days of `first` removed.
double gps_hours(double time, double first, const Params& p) {
    return GpsDay(first).hours(time) - p.tshift;
}

// A regular file is read from its start by a reader of its own and left
// there; a pipe is read through the input's block, which copies what it takes
// to a file without a name that then stands for the pipe.
template <class Read>
Span read_span(std::optional<formats::Input>& in, Read&& read) {
    const std::string name = in->name();
    struct stat st;
    if (::fstat(in->fd(), &st) == 0 && S_ISREG(st.st_mode)) {
        BlockInput block(in->fd(), name, read_block);
        const Span s = read(block, in->fd());
        to_start(in->fd(), name);
        return s;
    }
    FileHandle copy(anonymous_file(temp_dir()));
    if (copy.get() < 0) io_failure("make a temporary copy of", name);
    in->block().copy_to(copy.get());
    const Span s = read(in->block(), in->fd());
    to_start(copy.get(), name);
    in.emplace(std::move(copy), name);
    return s;
}

}  // namespace

Span gps_span(std::optional<formats::Input>& in, const Params& p) {
    return read_span(in, [&](BlockInput& block, int) { return read_gps_span(block, p); });
}

Span ins_span(std::optional<formats::Input>& in) {
    return read_span(in, read_ins_span);
}

Span gps_span(const GpsColumns& gps, std::size_t last, const Params& p) {
    Span s;
    if (gps.size == 0) return s;
    s.add(gps_hours(gps.time[0], gps.time[0], p));
    s.add(gps_hours(gps.time[last], gps.time[0], p));
    return s;
}

Span ins_span(formats::Input& in, const formats::Options& conversion, InsSpool& spool,
              double& day_start, long& week, Console& con) {
    formats::InsStream records(conversion, in, conversion.from);
    FormatIns source(records, in.name());
    Span s;
    while (source.next()) {
        s.add(source.values().time);
        spool.append(source.values());
    }
    spool.rewind();
    const formats::SummaryFacts& facts = records.reading().facts;
    day_start = facts.times_in_hours ? 0.0 : static_cast<double>(facts.day) * seconds_per_day;
    week = facts.week;
    for (const auto& w : records.reading().cx.warnings) con.warning(w);
    con.error(formats::read_as(records.reading()));
    return s;
}

std::string take_common_window(Params& p, const Span& g, const Span& i, double day_start,
                               HeldWarnings& held) {
    if (!g.any) throw RunFailure{exit_implausible, "the GPS track holds no record"};
    if (!(std::max(i.first, g.first) <= std::min(i.last, g.last)))
        throw RunFailure{exit_implausible,
                         "the INS and GPS tracks have no time in common: the INS records run "
                         "from " +
                             span_text(i.first, i.last) +
                             " of their first day, the GPS records (minus tshift) from " +
                             span_text(g.first, g.last) +
                             " of theirs; check the time scales, tshift and the files"};
    double first = std::max(i.first, g.first);
    double last = std::min(i.last, g.last);
    double s0 = whole_seconds(first, true);
    double s1 = whole_seconds(last, false);
    double longest = (p.capacity - 1) - 2.0 * p.margin;  // seconds from the first point to the last
    if (longest >= 0.0 && s1 - s0 > longest) {
        held.add("the tracks have " + plain_seconds(s1 - s0) +
                 " s in common, more than one run's grid takes; the window is cut to its first " +
                 plain_seconds(longest) + " s");
        s1 = s0 + longest;
    }
    p.t0 = s0 / 3600.0;
    p.t1 = s1 / 3600.0;
    std::string said = "window " + plain_seconds(day_start + s0) + " to " +
                       plain_seconds(day_start + s1) + " s (" + clock_text(p.t0) + " to " +
                       clock_text(p.t1) + "), ";
    if (s1 < s0)
        said += "but the two tracks have no time in common";
    else
        said += "the span both tracks cover";
    return said;
}

}  // namespace tolvek
