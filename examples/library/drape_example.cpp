// Drapes a simulated flight with the tolvek library: five minutes of straight
// flight, GPS at 1 Hz on the true path, INS at 10 Hz off it by a known error.
// The tracks are written in tolvek's own layouts and read back before the
// draping, so that `tolvek` run on the same files sees the same numbers.
//
// Usage: drape_example [FOLDER]
// writes gps.txt, ins.txt, tolvek.pos and tolvek.dif into FOLDER (default: .).

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>
#include <tolvek/tolvek.hpp>

namespace {

constexpr double start_s = 36000.0;  // 10:00, the first record
constexpr double duration_s = 300.0;
constexpr double ins_step_s = 0.1;               // 10 Hz
constexpr double speed_each = 42.4264;           // m/s north and m/s east: 60 m/s north-east
constexpr double metres_per_deg_lat = 111132.0;  // near 45 degrees north
constexpr double metres_per_deg_lon = 78847.0;

struct Position {
    double lat, lon, height;
};

// North-east at 60 m/s, 1000 m up, from 45 N 7 E; t in seconds from the start.
Position truth(double t) {
    const double metres = speed_each * t;  // each of north and east
    return {45.0 + metres / metres_per_deg_lat, 7.0 + metres / metres_per_deg_lon, 1000.0};
}

// The INS is 20 m north of the truth, drifting north by 0.1 m/s, 10 m west and 5 m high.
Position ins_position(double t) {
    const Position p = truth(t);
    return {p.lat + (20.0 + 0.1 * t) / metres_per_deg_lat, p.lon - 10.0 / metres_per_deg_lon,
            p.height + 5.0};
}

std::FILE* open_for_writing(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (file == nullptr) throw tolvek::Error(tolvek::ErrorKind::io, "cannot write " + path);
    return file;
}

void close_written(std::FILE* file, const std::string& path) {
    if (std::fclose(file) != 0) throw tolvek::Error(tolvek::ErrorKind::io, "cannot write " + path);
}

// tolvek's GPS layout: time (s) lat lon height.
void write_gps_text(const std::string& path) {
    std::FILE* file = open_for_writing(path);
    for (int second = 0; second <= duration_s; ++second) {
        const Position p = truth(second);
        std::fprintf(file, "%.3f %.10f %.10f %.3f\n", start_s + second, p.lat, p.lon, p.height);
    }
    close_written(file, path);
}

// tolvek's INS layout: time (decimal hours) lat lon height roll pitch heading altheight.
void write_ins_text(const std::string& path) {
    std::FILE* file = open_for_writing(path);
    const int records = static_cast<int>(duration_s / ins_step_s);
    for (int i = 0; i <= records; ++i) {
        const double t = i * ins_step_s;
        const Position p = ins_position(t);
        std::fprintf(file, "%.10f %.10f %.10f %.3f 0.5 -1.0 45.0 %.3f\n", (start_s + t) / 3600.0,
                     p.lat, p.lon, p.height, p.height - 2.0);
    }
    close_written(file, path);
}

void show_warning(tolvek::MessageKind kind, std::string_view text) {
    if (kind == tolvek::MessageKind::warning)
        std::fprintf(stderr, "warning: %.*s\n", static_cast<int>(text.size()), text.data());
}

}  // namespace

int main(int argc, char** argv) {
    const std::string folder = argc > 1 ? argv[1] : ".";
    try {
        std::filesystem::create_directories(folder);
        write_gps_text(folder + "/gps.txt");
        write_ins_text(folder + "/ins.txt");
        const tolvek::GpsTrack gps = tolvek::read_gps(folder + "/gps.txt");
        const tolvek::InsTrack ins = tolvek::read_ins(folder + "/ins.txt");

        tolvek::DrapeOptions options;
        options.window =
            tolvek::Window{36036.0, 36252.0};  // seconds of the day: 10:00:36 to 10:04:12
        options.tau = 30.0;
        options.margin = 30.0;
        const tolvek::DrapeResult result =
            tolvek::drape(ins.columns(), gps.columns(), options, show_warning);
        tolvek::write_outputs(result, folder);

        const tolvek::DrapeReport& report = result.report;
        std::printf("draped %zu INS records from %.1f to %.1f s\n", result.draped.size(),
                    report.window.start, report.window.end);
        std::printf("largest INS-GPS separation %.2f m, %.1f s into the window; drift %.2f nm/h\n",
                    report.max_error, report.max_error_after, report.drift);
    } catch (const tolvek::Error& error) {
        std::fprintf(stderr, "drape_example: %s (%s)\n", error.what(),
                     tolvek::kind_name(error.kind()));
        return 1;
    } catch (const std::exception& error) {  // the folder cannot be made
        std::fprintf(stderr, "drape_example: %s\n", error.what());
        return 1;
    }
}
