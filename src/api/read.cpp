// The library's readers: a track file in any format into memory.
#include "tolvek/read.hpp"

#include <unistd.h>

#include <cmath>

#include "formats/calendar.hpp"
#include "formats/convert.hpp"
#include "formats/detect.hpp"
#include "formats/reading_check.hpp"
#include "input/track_files.hpp"
#include "input/track_sources.hpp"
#include "text/failure.hpp"
#include "text/files.hpp"
#include "text/io_block.hpp"
#include "tolvek/constants.hpp"

namespace tolvek {
namespace {

// "-" reads standard input through a duplicate descriptor, so the Input holds its own descriptor,
// apart from STDIN_FILENO.
formats::Input open_track(const std::string& path, const char* role) {
    if (path == "-") return formats::Input(FileHandle(::dup(STDIN_FILENO)), "standard input");
    return formats::Input(open_input(role, path), describe(role, path));
}

// One entry per column for each fix keeps the four GPS columns the same length.
void append(GpsTrack& t, const formats::GpsFix& r) {
    t.time.push_back(r.time);
    t.lat.push_back(r.lat);
    t.lon.push_back(r.lon);
    t.height.push_back(r.h);
}

// tolvek's own layouts, every value as the draping's passes read it.
GpsTrack gps_text(formats::Input& in, bool numbered) {
    // `numbered` is true when the detected format is Format::numbered, and TextGps reads the
    // records with that flag.
    FreeReader reader(in.block());
    TextGps source(reader, numbered);
    source.start();
    GpsTrack t;
    while (source.next()) append(t, source.values());
    return t;
}

InsTrack ins_text(formats::Input& in) {
    InsTrack t;
    // Room is reserved from the record count expected for the plain INS layout, before any record
    // is read.
    make_room(t, formats::expected_records(in, Format::ins_plain));
    FreeReader reader(in.block());
    TextIns source(reader);
    // Seconds of the day of the layout's decimal hours.
    while (source.next()) append(t, source.values(), source.values().time * 3600.0);
    return t;
}

// A track without a record is refused as the drape refuses it.
template <class Track>
Track with_records(Track t, const formats::Input& in) {
    // An empty track fails with exit_implausible and the input's name, whether it was read as text
    // or through a converter.
    if (t.size() == 0) throw RunFailure{exit_implausible, in.name() + " holds no record"};
    return t;
}

// The readings once the options are checked.
GpsTrack gps_from(formats::Input& in, const ReadOptions& o, const Messages& messages) {
    Console con(messages);
    // The format is chosen from the file and the options; read_as_text decides between tolvek's
    // own text reader and the conversion those options describe, read into memory.
    const Format f = track_format(in, o, formats::Target::gps);
    if (read_as_text(f, o, formats::Target::gps))
        return with_records(gps_text(in, f == Format::numbered), in);
    return with_records(gps_in_memory(in, conversion(in, o, f, formats::Target::gps), con), in);
}

InsTrack ins_from(formats::Input& in, const ReadOptions& o, const Messages& messages) {
    Console con(messages);
    const Format f = track_format(in, o, formats::Target::ins);
    if (read_as_text(f, o, formats::Target::ins)) return with_records(ins_text(in), in);
    return with_records(ins_in_memory(in, conversion(in, o, f, formats::Target::ins), con), in);
}

}  // namespace

// Opening runs inside with_errors, as every other entry point here does.
TrackFile::TrackFile(const std::string& path, const std::string& role)
    : in_(with_errors([&] { return std::make_unique<formats::Input>(path, role); })) {}

TrackFile::~TrackFile() = default;
TrackFile::TrackFile(TrackFile&&) noexcept = default;
TrackFile& TrackFile::operator=(TrackFile&&) noexcept = default;

std::string_view TrackFile::head() {
    return with_errors([&] { return in_->head(); });
}

// Detection gets default ReadOptions, so it rests on the file and the kind alone.
Format TrackFile::format(TrackKind kind) {
    const auto to = kind == TrackKind::gps ? formats::Target::gps : formats::Target::ins;
    return with_errors([&] { return track_format(*in_, {}, to); });
}

GpsTrack TrackFile::read_gps(const ReadOptions& o, const Messages& messages) {
    return with_errors([&] {
        // The options are checked before reading starts, so a mistake in them is told without the
        // file being read.
        formats::check_reading(o, formats::Target::gps);
        return gps_from(*in_, o, messages);
    });
}

InsTrack TrackFile::read_ins(const ReadOptions& o, const Messages& messages) {
    return with_errors([&] {
        formats::check_reading(o, formats::Target::ins);
        return ins_from(*in_, o, messages);
    });
}

bool numbers_first(std::string_view head) {
    return formats::numbers_first(head);
}

// The options are checked before the file is opened: a mistake in them is
// told even when the file is missing too.
GpsTrack read_gps(const std::string& path, const ReadOptions& o, const Messages& messages) {
    return with_errors([&] {
        formats::check_reading(o, formats::Target::gps);
        auto in = open_track(path, "GPS file");
        return gps_from(in, o, messages);
    });
}

InsTrack read_ins(const std::string& path, const ReadOptions& o, const Messages& messages) {
    return with_errors([&] {
        formats::check_reading(o, formats::Target::ins);
        auto in = open_track(path, "INS file");
        return ins_from(in, o, messages);
    });
}

// The whole track is read only to learn the date of its first record.
long first_gps_day(const std::string& path, const ReadOptions& o) {
    const GpsTrack t = read_gps(path, o);
    return with_errors([&] {
        // A negative week means the file names no date, and an empty track has no first time to
        // date.
        if (t.week < 0 || t.size() == 0)
            throw RunFailure{exit_format, describe("GPS file", path) +
                                              " names no date (no GPS week or calendar date), so "
                                              "it cannot date another track"};
        // Days from the GPS epoch: week 2000 with a first time of 90000 s gives 2000*7 +
        // floor(90000/86400) = 14001; floor keeps a negative time on the earlier day.
        return t.week * formats::days_per_week +
               static_cast<long>(std::floor(t.time[0] / seconds_per_day));
    });
}

}  // namespace tolvek
