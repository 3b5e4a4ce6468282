/*
 * Thin wrappers that read tracks through the library's TrackFile, built from a path and a role.
 * The INS reader then replaces the track's time column with tolvek::ins_hours of that same track.
 * dialogue_gps_layout chooses the GPS format from the dialogue's gpshead flag. warnings_on_stderr
 * returns a message sink that keeps the program name for each line it prints.
 */
#include "report/tracks.hpp"

#include <cstdio>

#include "tolvek/output.hpp"

namespace tools {

tolvek::GpsTrack read_gps_file(const std::string& role, const std::string& path,
                               const tolvek::ReadOptions& options,
                               const tolvek::Messages& messages) {
    return tolvek::TrackFile(path, role).read_gps(options, messages);
}

tolvek::InsTrack read_ins_file(const std::string& role, const std::string& path,
                               const tolvek::ReadOptions& options,
                               const tolvek::Messages& messages) {
    tolvek::InsTrack track = tolvek::TrackFile(path, role).read_ins(options, messages);
    track.time = tolvek::ins_hours(track);
    return track;
}

tolvek::ReadOptions dialogue_gps_layout(const tools::Run& dialogue) {
    tolvek::ReadOptions o;
    o.from = dialogue.gpshead ? tolvek::Format::numbered : tolvek::Format::plain;
    return o;
}

tolvek::Messages warnings_on_stderr(std::string_view program) {
    return [name = std::string(program)](tolvek::MessageKind kind, std::string_view text) {
        if (kind != tolvek::MessageKind::warning) return;
        // The whole line is built first, so each warning reaches stderr in a single fputs call.
        const std::string line = name + ": warning: " + tolvek::shown(text) + "\n";
        std::fputs(line.c_str(), stderr);
    };
}

}  // namespace tools
