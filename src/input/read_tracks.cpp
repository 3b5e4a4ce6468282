// The library's readers: a track file in any format into memory.
#include <unistd.h>

#include "formats/convert.hpp"
#include "input/track_files.hpp"
#include "input/track_sources.hpp"
#include "text/failure.hpp"
#include "text/files.hpp"
#include "text/io_block.hpp"
#include "tolvek/read.hpp"

namespace tolvek {
namespace {

formats::Input open_track(const std::string& path, const char* role) {
    // dup gives the Input a descriptor of its own onto standard input, distinct from STDIN_FILENO.
    if (path == "-") return formats::Input(FileHandle(::dup(STDIN_FILENO)), "standard input");
    return formats::Input(open_input(role, path), describe(role, path));
}

// The four columns grow together, one element per fix, so they keep one length.
void append(GpsTrack& t, const formats::GpsFix& r) {
    t.time.push_back(r.time);
    t.lat.push_back(r.lat);
    t.lon.push_back(r.lon);
    t.height.push_back(r.h);
}

// tolvek's own layouts, every value as the draping's passes read it.
GpsTrack gps_text(formats::Input& in, bool numbered) {
    // The reader parses the text in the Input's block.
    FreeReader reader(in.block());
    TextGps source(reader, numbered);
    source.start();
    GpsTrack t;
    while (source.next()) append(t, source.values());
    return t;
}

InsTrack ins_text(formats::Input& in) {
    InsTrack t;
    // Room for the record count the file's size suggests is made before reading, so the columns
    // need not grow record by record.
    make_room(t, formats::expected_records(in, Format::ins_plain));
    FreeReader reader(in.block());
    TextIns source(reader);
    // Seconds of the day of the layout's decimal hours.
    while (source.next()) append(t, source.values(), source.values().time * 3600.0);
    return t;
}

template <class Read>
auto failing_as_error(Read&& read) {
    try {
        return read();
    } catch (const RunFailure& f) {
        throw Error(f.code, f.message);
    }
}

}  // namespace

GpsTrack read_gps(formats::Input& in, const ReadOptions& o, const Messages& messages) {
    return failing_as_error([&] {
        Console con(messages);
        // The format decides the path below: tolvek's own text layouts are parsed directly, and
        // every other format goes through a conversion into memory.
        const Format f = track_format(in, o, formats::Target::gps, false, "--");
        if (read_as_text(f, o, formats::Target::gps)) return gps_text(in, f == Format::numbered);
        return gps_in_memory(in, conversion(in, o, f, formats::Target::gps, "--"), con);
    });
}

InsTrack read_ins(formats::Input& in, const ReadOptions& o, const Messages& messages) {
    return failing_as_error([&] {
        Console con(messages);
        const Format f = track_format(in, o, formats::Target::ins, false, "--");
        if (read_as_text(f, o, formats::Target::ins)) return ins_text(in);
        return ins_in_memory(in, conversion(in, o, f, formats::Target::ins, "--"), con);
    });
}

GpsTrack read_gps(const std::string& path, const ReadOptions& o, const Messages& messages) {
    // Opening is wrapped as well, so that a missing or unreadable file also reaches the caller as
    // Error.
    auto in = failing_as_error([&] { return open_track(path, "GPS file"); });
    return read_gps(in, o, messages);
}

InsTrack read_ins(const std::string& path, const ReadOptions& o, const Messages& messages) {
    auto in = failing_as_error([&] { return open_track(path, "INS file"); });
    return read_ins(in, o, messages);
}

}  // namespace tolvek
