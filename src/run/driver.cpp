#include "run/driver.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <exception>
#include <filesystem>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "conditioning/condition.hpp"
#include "formats/calendar.hpp"
#include "formats/leap_seconds.hpp"
#include "grid/grid.hpp"
#include "input/gps_pass.hpp"
#include "input/ins_buffer.hpp"
#include "input/ins_pass.hpp"
#include "input/refusals.hpp"
#include "input/track_files.hpp"
#include "input/track_sources.hpp"
#include "products/dif_file.hpp"
#include "products/draped_output.hpp"
#include "products/offset_warning.hpp"
#include "run/dialogue.hpp"
#include "run/usage.hpp"
#include "run/window.hpp"
#include "run/window_limit.hpp"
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

// One track of a run: its file, and how the passes read it: as text in
// tolvek's layout, or through a format reader; the GPS then from memory, the
// INS record by record, as the conversion the reader stands for.
struct TrackFile {
    std::optional<formats::Input> in;
    bool text = true;
    formats::Options conversion;  // when !text
};

// The five files of a run, the outputs in `dir` (the working directory when
// empty). The outputs take their names only when the run completes, and the
// INS buffer disappears with its descriptor.
struct RunFiles {
    explicit RunFiles(const std::string& dir)
        : dir(dir), pos(output_path(dir, "tolvek.pos")), dif(output_path(dir, "tolvek.dif")) {}
    std::string dir;
    bool any_format = false;  // the tracks may come in any format the library reads
    ReadOptions gps_reading, ins_reading;
    TrackFile gps;
    GpsTrack gps_memory;  // when !gps.text
    TrackFile ins;
    OutputFile pos;
    OutputFile dif;
    InsBuffer buffer;
    InsSpool spool{"the converted INS records"};  // open when a first reading spooled them
    bool spooled = false;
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

// How each track is read: tolvek's own layouts as text by the passes; with
// the command line's options any other format through its reader, the GPS
// into memory at once.
void choose_readers(RunFiles& f, Params& p, Console& con) {
    if (!f.any_format) return;
    const Format g =
        track_format(*f.gps.in, f.gps_reading, formats::Target::gps, p.gpshead, "--gps-");
    f.gps.text = read_as_text(g, f.gps_reading, formats::Target::gps);
    if (f.gps.text) {
        p.gpshead = g == Format::numbered;
    } else {
        f.gps.conversion = conversion(*f.gps.in, f.gps_reading, g, formats::Target::gps, "--gps-");
        f.gps_memory = gps_in_memory(*f.gps.in, f.gps.conversion, con);
    }
    const Format i = track_format(*f.ins.in, f.ins_reading, formats::Target::ins, false, "--ins-");
    f.ins.text = read_as_text(i, f.ins_reading, formats::Target::ins);
    if (!f.ins.text)
        f.ins.conversion = conversion(*f.ins.in, f.ins_reading, i, formats::Target::ins, "--ins-");
}

// The inputs once open, with their readers chosen.
void take_inputs(RunFiles& f, Params& p, FileHandle gps, FileHandle ins, Console& con) {
    f.gps.in.emplace(std::move(gps), describe("GPS file", p.gpsfile));
    f.ins.in.emplace(std::move(ins), describe("INS file", p.insfile));
    choose_readers(f, p, con);
    f.buffer.open();
}

void open_files(RunFiles& f, Params& p, Console& con) {
    FileHandle gps = open_input("GPS file", p.gpsfile);
    FileHandle ins = open_input("INS file", p.insfile);
    make_output_dir(f.dir);
    open_outputs(f.pos, f.dif, {gps.get(), ins.get()});
    take_inputs(f, p, std::move(gps), std::move(ins), con);
}

std::string find_window(Params& p, RunFiles& f, Console& con, HeldWarnings& held) {
    const Span g = f.gps.text ? gps_span(f.gps.in, p) : gps_span(f.gps_memory.columns(), p);
    if (!f.ins.text) {
        // The records read to find the window are kept for the pass, not read again.
        f.spool.open();
        f.spooled = true;
    }
    const Span i =
        f.ins.text ? ins_span(f.ins.in) : ins_span(*f.ins.in, f.ins.conversion, f.spool, con);
    return take_common_window(p, g, i, held);
}

std::int64_t gps_records(const Params& p, RunFiles& f, Grid& g, Console& con) {
    if (f.gps.text) {
        FreeReader reader(f.gps.in->block());
        TextGps source(reader, p.gpshead);
        return gps_pass(source, p, g, con);
    }
    ColumnGps source(f.gps_memory.columns(), f.gps.in->name());
    return gps_pass(source, p, g, con);
}

std::int64_t ins_records(const Params& p, RunFiles& f, Grid& g, Console& con) {
    if (f.ins.text) {
        FreeReader reader(f.ins.in->block());
        TextIns source(reader);
        return ins_pass(source, p, g, f.buffer, con);
    }
    if (f.spooled) {
        SpooledIns source(f.spool, f.ins.in->name());
        return ins_pass(source, p, g, f.buffer, con);
    }
    formats::InsStream records(f.ins.conversion, *f.ins.in, f.ins.conversion.from);
    FormatIns source(records, f.ins.in->name());
    const std::int64_t n = ins_pass(source, p, g, f.buffer, con);
    con.error("tolvek: " + formats::read_as(records.reading()));
    return n;
}

// Both passes; on the command line, tracks that cannot give a sound result
// end the run here, before an output is touched.
void passes(const Params& p, RunFiles& f, Grid& g, Console& con) {
    const std::int64_t gps = gps_records(p, f, g, con);
    ins_records(p, f, g, con);
    if (p.strict) check_passes(p, g, gps, f.gps.in->name());
}

// The run once its parameters are known: files, grid, phases and report.
// Without a window, the span both files cover is taken. With `check` (the
// command line), the time offset between the tracks is estimated and warned
// about, and a window too long gets a message in the user's terms.
int drape(Params p, bool find, RunFiles& f, Console& con, HeldWarnings& held,
          const OffsetCheck* check = nullptr) {
    echo_tau(con, p.tau);
    open_files(f, p, con);
    std::string window_taken;
    if (find) window_taken = find_window(p, f, con, held);

    auto g = std::make_unique<Grid>();
    if (!g->setup(p.t0, p.t1, p.margin)) {
        con.error(check ? "tolvek: " + window_too_long(p.t0, p.t1, p.margin)
                        : "*** too many points, increase maxn");
        // The stop's outputs are both empty, but an input named like an
        // output is left as it is.
        f.pos.finish_empty();
        f.dif.finish_empty();
        return exit_capacity;
    }
    if (!window_taken.empty()) con.error(window_taken);
    held.release(con);  // the run goes on: now the warnings held so far can be said
    passes(p, f, *g, con);
    if (check) {
        OffsetCheck c = *check;
        c.tshift = p.tshift * 3600.0;
        check_time_offset(*g, c, con);
    }

    condition(*g, p.tau, con);
    Differences differences;
    DriftReport drift = take_differences(*g, differences);
    write_dif_file(differences, f.dif);
    write_draped(*g, f.buffer, f.pos);
    report_drift(drift, con);
    finish_outputs(f.pos, f.dif);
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

bool is_regular(int fd) {
    struct stat st;
    return ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}

// The time offset of the tracks as the command line gives them, from a run
// that reads them silently and writes nothing. They are read again after,
// so they must be files, not pipes.
TimeOffset offset_of(const CommandLine& c) {
    const Messages none;
    Console quiet(none);
    RunFiles f(c.output_dir);
    f.any_format = true;
    f.gps_reading = c.gps_reading;
    f.ins_reading = c.ins_reading;
    Params p = c.params;
    // Differences too large to be sound may be the very offset sought (a
    // time zone): the run that applies it refuses them if they stay.
    p.strict = false;
    FileHandle gps = open_input("GPS file", p.gpsfile);
    FileHandle ins = open_input("INS file", p.insfile);
    for (const FileHandle* h : {&gps, &ins})
        if (!is_regular(h->get()))
            throw RunFailure{exit_usage,
                             "--tshift auto reads the tracks twice: give files, not pipes"};
    take_inputs(f, p, std::move(gps), std::move(ins), quiet);
    HeldWarnings held;
    if (!c.window_given) find_window(p, f, quiet, held);
    auto g = std::make_unique<Grid>();
    if (!g->setup(p.t0, p.t1, p.margin)) return {};  // the run itself says why
    passes(p, f, *g, quiet);
    return estimate_time_offset(grid_tracks(*g));
}

// --tshift auto: the estimated offset, said on standard error, in hours.
double auto_tshift(const CommandLine& c, Console& con) {
    const TimeOffset o = offset_of(c);
    if (!o.estimated) {
        warn(con,
             "--tshift auto: the tracks hold too little motion in common to estimate a time "
             "offset; tshift 0 is used");
        return 0.0;
    }
    con.error("tolvek: --tshift auto: tshift " + seconds_text(o.seconds) + " s (+-" +
              seconds_text(o.sd, 3) + "), the time offset estimated from the tracks");
    return o.seconds * per_3600;
}

OffsetCheck offset_check(const CommandLine& c) {
    OffsetCheck check;
    check.warn_above = c.offset_warn;
    if (c.gps_reading.date)
        check.leap_seconds =
            formats::LeapSeconds::load().at(formats::gps_days(*c.gps_reading.date));
    return check;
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
    files.gps_reading = c.gps_reading;
    files.ins_reading = c.ins_reading;
    HeldWarnings held;
    return guarded(con, held, [&] {
        con.line("- TOLVEK -");
        Params p = c.params;
        if (c.tshift_auto) p.tshift = auto_tshift(c, con);
        const OffsetCheck check = offset_check(c);
        return drape(p, !c.window_given, files, con, held, &check);
    });
}

}  // namespace tolvek
