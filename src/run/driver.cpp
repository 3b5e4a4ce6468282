#include "run/driver.hpp"

#include <exception>
#include <memory>
#include <string>

#include "conditioning/condition.hpp"
#include "grid/grid.hpp"
#include "input/gps_pass.hpp"
#include "input/ins_buffer.hpp"
#include "input/ins_pass.hpp"
#include "products/dif_file.hpp"
#include "products/draped_output.hpp"
#include "run/dialogue.hpp"
#include "text/block_input.hpp"
#include "text/console.hpp"
#include "text/failure.hpp"
#include "text/files.hpp"
#include "text/fixed_form.hpp"
#include "text/free_reader.hpp"
#include "text/output_file.hpp"

namespace tolvek {
namespace {

constexpr std::size_t read_block = 1 << 20;  // also the longest value a file may hold

// The five files of a run. Whatever way the run ends, the outputs are cut to
// what this run wrote and the INS buffer disappears with its descriptor.
struct RunFiles {
    FileHandle gps, ins;
    OutputFile pos{"tolvek.pos"};
    OutputFile dif{"tolvek.dif"};
    InsBuffer buffer;
};

void echo_tau(Console& con, double tau) {
    char line[64];
    char* p = put_text(line, "draping time constant INS to GPS (sec): ");
    p = put_real(p, tau, 6, 1);
    con.line({line, static_cast<std::size_t>(p - line)});
}

void open_files(RunFiles& f, const Params& p) {
    f.gps = open_input("GPS file", p.gpsfile);
    f.ins = open_input("INS file", p.insfile);
    f.pos.open();
    f.dif.open();
    f.buffer.open();
}

int process(int in_fd, RunFiles& f, Console& con) {
    con.line("- TOLVEK -");
    BlockInput console_in(in_fd, "standard input", read_block);
    FreeReader dialogue(console_in);
    const Params p = read_dialogue(dialogue);
    echo_tau(con, p.tau);
    open_files(f, p);

    auto g = std::make_unique<Grid>();
    if (!g->setup(p.t0, p.t1)) {
        con.error("*** too many points, increase maxn");
        f.pos.finish();
        f.dif.finish();
        return exit_capacity;
    }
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

}  // namespace

int run(int in_fd, int out_fd, int err_fd) {
    Console con(out_fd, err_fd);
    RunFiles files;
    try {
        return process(in_fd, files, con);
    } catch (const RunFailure& failure) {
        con.error("tolvek: " + failure.message);
        return failure.code;
    } catch (const std::exception& e) {
        con.error(std::string("tolvek: ") + e.what());
        return exit_file;
    }
}

}  // namespace tolvek
