#include "run/driver.hpp"

#include <unistd.h>

#include <exception>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <system_error>

#include "conditioning/condition.hpp"
#include "grid/grid.hpp"
#include "input/gps_pass.hpp"
#include "input/ins_buffer.hpp"
#include "input/ins_pass.hpp"
#include "products/dif_file.hpp"
#include "products/draped_output.hpp"
#include "run/dialogue.hpp"
#include "run/foreign_track.hpp"
#include "run/usage.hpp"
#include "run/window.hpp"
#include "text/block_input.hpp"
#include "text/console.hpp"
#include "text/failure.hpp"
#include "text/files.hpp"
#include "text/fixed_form.hpp"
#include "text/free_reader.hpp"
#include "text/output_file.hpp"
#include "text/warnings.hpp"

namespace tolvek {
namespace {

constexpr std::size_t read_block = 1 << 20;  // also the longest value a file may hold

std::string output_path(const std::string& dir, const char* name) {
    if (dir.empty()) return name;
    return dir.back() == '/' ? dir + name : dir + '/' + name;
}

// The five files of a run, the outputs in `dir` (the working directory when
// empty). Whatever way the run ends, the outputs are cut to what this run
// wrote and the INS buffer disappears with its descriptor.
struct RunFiles {
    explicit RunFiles(const std::string& dir)
        : dir(dir), pos(output_path(dir, "tolvek.pos")), dif(output_path(dir, "tolvek.dif")) {}
    std::string dir;
    bool any_format = false;    // the tracks may come in any format tolvek-convert reads
    bool gps_resample = false;  // the GPS goes through tolvek-convert --resample
    FileHandle gps, ins;
    OutputFile pos;
    OutputFile dif;
    InsBuffer buffer;
};

void echo_tau(Console& con, double tau) {
    char line[64];
    char* p = put_text(line, "draping time constant INS to GPS (sec): ");
    p = put_real(p, tau, 6, 1);
    con.line({line, static_cast<std::size_t>(p - line)});
}

// Made only once both inputs are open, like the outputs themselves.
void make_output_dir(const std::string& dir) {
    if (dir.empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec)
        throw RunFailure{
            exit_file, "cannot create " + describe("output directory", dir) + ": " + ec.message()};
}

void open_files(RunFiles& f, Params& p, Console& con) {
    f.gps = open_input("GPS file", p.gpsfile);
    f.ins = open_input("INS file", p.insfile);
    make_output_dir(f.dir);
    open_outputs(f.pos, f.dif, {f.gps.get(), f.ins.get()});
    if (f.any_format) {
        bool converted = false;
        f.gps = in_tolvek_layout(std::move(f.gps), p.gpsfile, Track::gps, p.gpshead, f.gps_resample,
                                 con, converted);
        if (converted) p.gpshead = false;  // the converter writes the plain layout
        f.ins =
            in_tolvek_layout(std::move(f.ins), p.insfile, Track::ins, false, false, con, converted);
    }
    f.buffer.open();
}

// The run once its parameters are known: files, grid, phases and report.
// Without a window, the span both files cover is taken.
int drape(Params p, bool find_window, RunFiles& f, Console& con, HeldWarnings& held) {
    echo_tau(con, p.tau);
    open_files(f, p, con);
    std::string window_taken;
    if (find_window) window_taken = take_common_window(p, f.gps, f.ins, held);

    auto g = std::make_unique<Grid>();
    if (!g->setup(p.t0, p.t1, p.margin)) {
        con.error("*** too many points, increase maxn");
        // Nothing is written: both are left empty, as after a failure, and an
        // input named like an output is left as it is.
        f.pos.abandon();
        f.dif.abandon();
        return exit_capacity;
    }
    if (!window_taken.empty()) con.error(window_taken);
    held.release(con);  // the run goes on: now the warnings held so far can be said
    BlockInput gps_in(f.gps.get(), describe("GPS file", p.gpsfile), read_block);
    FreeReader gps(gps_in);
    gps_pass(gps, p, *g, con);
    BlockInput ins_in(f.ins.get(), describe("INS file", p.insfile), read_block);
    FreeReader ins(ins_in);
    ins_pass(ins, p, *g, f.buffer, con);

    f.dif.start();
    f.pos.start();
    condition(*g, p.tau, con);
    DriftReport drift = write_dif_file(*g, f.dif);
    write_draped(*g, f.buffer, f.pos);
    report_drift(drift, con);
    f.pos.finish();
    f.dif.finish();
    return exit_ok;
}

int from_dialogue(int in_fd, RunFiles& f, Console& con, HeldWarnings& held) {
    con.line("- TOLVEK -");
    // Someone at a terminal would otherwise see a banner and a program that waits.
    if (::isatty(in_fd)) con.error(terminal_hint());
    BlockInput console_in(in_fd, "standard input", read_block);
    FreeReader dialogue(console_in);
    return drape(read_dialogue(dialogue, held), false, f, con, held);
}

// Runs `body`; a failure is reported in one line, after the warnings held
// until then, and gives its exit code.
template <class Body>
int guarded(Console& con, HeldWarnings& held, Body&& body) {
    try {
        return body();
    } catch (const RunFailure& failure) {
        held.release(con);
        con.error("tolvek: " + failure.message);
        return failure.code;
    } catch (const std::bad_alloc&) {
        held.release(con);
        con.error("tolvek: out of memory");
        return exit_file;
    } catch (const std::exception& e) {
        held.release(con);
        con.error(std::string("tolvek: ") + e.what());
        return exit_file;
    }
}

}  // namespace

int run(int in_fd, int out_fd, int err_fd) {
    Console con(out_fd, err_fd);
    RunFiles files("");
    HeldWarnings held;
    return guarded(con, held, [&] { return from_dialogue(in_fd, files, con, held); });
}

int run(const CommandLine& c, int out_fd, int err_fd) {
    Console con(out_fd, err_fd);
    RunFiles files(c.output_dir);
    files.any_format = true;
    files.gps_resample = c.gps_resample;
    HeldWarnings held;
    return guarded(con, held, [&] {
        con.line("- TOLVEK -");
        return drape(c.params, !c.window_given, files, con, held);
    });
}

}  // namespace tolvek
