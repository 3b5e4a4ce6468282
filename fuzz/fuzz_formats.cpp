// Whole conversions of the format readers, in this process, over arbitrary files.
// Input: a 3-byte header, the --columns text, then the file.
//   byte 0  bit 0 INS output (else GPS); bits 1-3 the format: 0 detects it,
//           others pick one of those the output takes (modulo their count);
//           bit 4 --utc; bit 5 the system's leap-second list instead of a
//           fixed 18 s; bit 6 --date 2020-03-16; bit 7 --resample (GPS) or
//           --day (INS)
//   byte 1  GPS: bits 0-2 --min-quality 1..6 (0 and 7: none), bit 3 --max-sd
//           0.5 m; INS: the --day value
//   byte 2  length of the --columns text (0: none)
// The file is given by the name of a memory file and the records go to
// standard output, which is another memory file, so that every record
// written can be checked and nothing is left on disk.
// A conversion ends with a summary or a RunFailure of the converter's exit
// codes. Either way every record written is a whole line of tolvek's layout
// whose values all fit their fields, with blanks between them, as the range
// checks promise; a failure writes no record, and a success as many as its
// summary counts. Every record read is counted as kept, as skipped or as
// another NMEA sentence.

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <span>
#include <string>
#include <string_view>

#include "formats/convert.hpp"
#include "formats/exit_codes.hpp"
#include "formats/track_output.hpp"

namespace {

using tolvek::Format;
using tolvek::Quality;
using tolvek::formats::Options;
using tolvek::formats::Target;

constexpr std::size_t header_size = 3;

// Where each field after the first starts, and a record's length with its line end.
constexpr std::size_t gps_fields[] = {16, 32, 48};
constexpr std::size_t ins_fields[] = {16, 32, 48, 60, 75, 90, 105};
constexpr std::size_t gps_record = 61;
constexpr std::size_t ins_record = 118;

int input_fd = -1;  // the file to convert; standard output is the other memory file

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "fuzz_formats: %s\n", what.c_str());
    std::abort();
}

int memory_file(const char* name) {
    const int fd = ::memfd_create(name, MFD_CLOEXEC);
    if (fd < 0) fail("memfd_create");
    return fd;
}

void replace_contents(int fd, const std::uint8_t* data, std::size_t size) {
    if (::ftruncate(fd, 0) != 0 || ::lseek(fd, 0, SEEK_SET) != 0) fail("cannot empty a memfd");
    for (std::size_t done = 0; done < size;) {
        const ssize_t n = ::write(fd, data + done, size - done);
        if (n <= 0) fail("cannot write a memfd");
        done += static_cast<std::size_t>(n);
    }
}

std::string contents(int fd) {
    std::string s;
    char buf[4096];
    if (::lseek(fd, 0, SEEK_SET) != 0) fail("lseek");
    for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;)
        s.append(buf, static_cast<std::size_t>(n));
    return s;
}

// The formats a command line may give with each output.
Format format_of(std::uint8_t pick, Target to) {
    static constexpr Format gps[] = {Format::detect, Format::solution, Format::nmea,
                                     Format::plain,  Format::numbered, Format::table};
    static constexpr Format ins[] = {Format::detect, Format::table, Format::ins_plain, Format::sbet,
                                     Format::draped};
    return to == Target::gps ? gps[pick % std::size(gps)] : ins[pick % std::size(ins)];
}

Options options_of(const std::uint8_t* h, std::string columns) {
    Options o;
    o.input = "/proc/self/fd/" + std::to_string(input_fd);
    o.to = (h[0] & 1) ? Target::ins : Target::gps;
    o.from = format_of((h[0] >> 1) & 7, o.to);
    o.columns = std::move(columns);
    o.utc = (h[0] & 16) != 0;
    if (!(h[0] & 32)) o.leap_seconds = 18;
    if (h[0] & 64) o.date = tolvek::Date{2020, 3, 16};
    if (o.to == Target::ins) {
        if (h[0] & 128) o.day = h[1];
        return o;
    }
    o.resample = (h[0] & 128) != 0;
    if (const int q = h[1] & 7; q >= 1 && q <= 6) o.min_quality = static_cast<Quality>(q);
    if (h[1] & 8) o.max_sd = 0.5;
    return o;
}

void check_records(const std::string& out, Target to) {
    const bool ins = to == Target::ins;
    const std::size_t length = ins ? ins_record : gps_record;
    if (out.size() % length != 0) fail("output not made of whole records");
    for (std::size_t at = 0; at < out.size(); at += length) {
        const std::string_view record(out.data() + at, length);
        if (record.find_first_of("\n*") != length - 1)
            fail("a record of the wrong length or with a field too narrow: " +
                 out.substr(at, length));
        for (std::size_t f : ins ? std::span<const std::size_t>(ins_fields)
                                 : std::span<const std::size_t>(gps_fields)) {
            if (record[f] != ' ')
                fail("a field without a blank before it: " + out.substr(at, length));
        }
    }
}

// How a conversion ended, and its summary: a success's, or that of a failure
// for want of usable records; other failures have none.
struct Outcome {
    bool done = false;
    std::string summary;
};

Outcome convert(const Options& o) {
    try {
        return {true, tolvek::formats::convert_track(o)};
    } catch (const tolvek::RunFailure& f) {
        using namespace tolvek::formats;
        if (f.code != exit_usage && f.code != exit_contradiction && f.code != exit_nothing &&
            f.code != exit_file)
            fail("exit code " + std::to_string(f.code));
        if (f.message.empty()) fail("a failure without a message");
        if (f.code == exit_nothing) return {false, f.message.substr(f.message.find('\n') + 1)};
        return {false, {}};
    }
}

// The number after `label` at the start of a line of the summary (text of the
// input stays in its first line); -1 when there is none.
long count_after(const std::string& summary, const std::string& label) {
    const std::size_t at = summary.find("\n" + label);
    if (at == std::string::npos) return -1;
    return std::strtol(summary.c_str() + at + 1 + label.size(), nullptr, 10);
}

// Every record read is kept, skipped or (NMEA) another sentence, once.
void check_counts(const std::string& summary) {
    long read = 0, kept = 0, skipped = 0, other = 0;
    const std::size_t at = summary.find("\n  records: ");
    if (at == std::string::npos ||
        std::sscanf(summary.c_str() + at, "\n  records: %ld read, %ld kept, %ld skipped", &read,
                    &kept, &skipped) != 3)
        fail("a summary without counts: " + summary);
    const std::size_t end = summary.find('\n', at + 1);
    const std::size_t more = summary.find(" skipped, ", at);
    if (more < end) std::sscanf(summary.c_str() + more, " skipped, %ld", &other);
    if (read != kept + skipped + other)
        fail("records read that are not kept, skipped or other once: " + summary);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    input_fd = memory_file("fuzz_formats input");
    const int out = memory_file("fuzz_formats output");
    if (::dup2(out, STDOUT_FILENO) < 0) fail("dup2");
    ::close(out);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < header_size || size - header_size < data[2]) return 0;
    std::string columns(reinterpret_cast<const char*>(data + header_size), data[2]);
    // The command line takes only lists of role=name pairs.
    if (!columns.empty() && columns.find('=') == std::string::npos) return -1;
    const std::size_t skip = header_size + data[2];
    replace_contents(input_fd, data + skip, size - skip);
    replace_contents(STDOUT_FILENO, nullptr, 0);

    const Options o = options_of(data, std::move(columns));
    const Outcome result = convert(o);
    const std::string out = contents(STDOUT_FILENO);
    check_records(out, o.to);
    if (!result.summary.empty()) check_counts(result.summary);
    const std::size_t length = o.to == Target::ins ? ins_record : gps_record;
    if (!result.done && !out.empty() && out.size() < tolvek::formats::TrackOutput::block_size)
        fail("a failed conversion wrote records");
    if (result.done &&
        static_cast<long>(out.size() / length) != count_after(result.summary, "  written: "))
        fail("the summary counts other records than were written: " + result.summary);
    return 0;
}
