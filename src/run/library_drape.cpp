// The library's draping of tracks held in memory, and the writers of its results.
#include <cmath>
#include <filesystem>
#include <memory>
#include <new>
#include <system_error>

#include "conditioning/condition.hpp"
#include "grid/constants.hpp"
#include "grid/grid.hpp"
#include "input/gps_pass.hpp"
#include "input/ins_pass.hpp"
#include "input/refusals.hpp"
#include "input/track_sources.hpp"
#include "products/dif_file.hpp"
#include "products/draped_output.hpp"
#include "products/offset_warning.hpp"
#include "run/window.hpp"
#include "run/window_limit.hpp"
#include "text/failure.hpp"
#include "text/files.hpp"
#include "text/output_file.hpp"
#include "text/warnings.hpp"
#include "tolvek/drape.hpp"

namespace tolvek {
namespace {

// Names used in diagnostics and handed to the passes as the tracks' names, since tracks held in
// memory have no file name.
constexpr const char* gps_name = "GPS track";
constexpr const char* ins_name = "INS track";

// The run parameters of the options, as the command line sets them.
Params params(const DrapeOptions& o) {
    // Written as a negated comparison so that a NaN margin fails the check as well as a negative
    // one; the same holds for the checks below.
    if (!(o.margin >= 0.0)) throw RunFailure{exit_usage, "the margin must not be negative"};
    if (!(o.max_difference > 0.0))
        throw RunFailure{exit_usage, "the largest difference allowed must be positive"};
    Params p;
    // Without a window the window is taken later by take_common_window; the defaults of Params
    // stand until then.
    if (o.window) {
        if (!(o.window->t1 >= o.window->t0))
            throw RunFailure{exit_usage,
                             "the window ends before it starts: were its start and "
                             "end swapped?"};
        p.t0 = o.window->t0;
        p.t1 = o.window->t1;
    }
    // A run through the library is always strict, whatever the options say.
    p.strict = true;
    p.max_difference = o.max_difference;
    p.tau = o.tau;
    // tshift comes in seconds and is scaled by per_3600 for the parameters; the report keeps the
    // unscaled o.tshift.
    p.tshift = o.tshift * per_3600;
    // A margin of 2.3 s becomes 3 s.
    p.margin = std::ceil(o.margin);  // the grid moves in whole seconds
    p.insalth = o.alt_height;
    return p;
}

// The INS track must hold records and all eight columns. The GPS columns are checked only when the
// GPS track holds records, so an empty GPS track passes here and is left to the later checks.
void check_sizes(const InsColumns& ins, const GpsColumns& gps) {
    if (ins.size == 0) throw RunFailure{exit_file, std::string(ins_name) + " holds no record"};
    for (const Column* c :
         {&ins.time, &ins.lat, &ins.lon, &ins.height, &ins.a1, &ins.a2, &ins.a3, &ins.alt})
        if (!c->data) throw RunFailure{exit_usage, std::string(ins_name) + " lacks a column"};
    if (gps.size > 0)
        for (const Column* c : {&gps.time, &gps.lat, &gps.lon, &gps.height})
            if (!c->data) throw RunFailure{exit_usage, std::string(gps_name) + " lacks a column"};
}

// The run's messages go on to the caller's function; the warnings are also
// kept for the report.
Messages keeping_warnings(const Messages& to, std::vector<std::string>& warnings) {
    // The lambda holds `to` and `warnings` by reference, so the Messages returned must not outlive
    // either; drape keeps all three in one scope.
    return [&to, &warnings](MessageKind kind, std::string_view text) {
        if (kind == MessageKind::warning) warnings.emplace_back(text);
        // An empty `to` is allowed: warnings are still kept, and nothing is passed on.
        if (to) to(kind, text);
    };
}

// One drape of the tracks with the options as given (tshift_auto is not looked at here). Held
// warnings go out only once the grid has accepted the window.
DrapeResult run(const InsColumns& ins, const GpsColumns& gps, const DrapeOptions& o, Console& con,
                HeldWarnings& held) {
    check_sizes(ins, gps);
    Params p = params(o);
    DrapeResult result;
    DrapeReport& report = result.report;
    // The grid is set up once before the window line goes to `con`, so a window too long for the
    // grid ends the run with exit_capacity without that line being said.
    if (!o.window) {
        const std::string taken =
            take_common_window(p, gps_span(gps, p), ins_span(ins, ins_name), held);
        report.window_found = true;
        auto g = std::make_unique<Grid>();
        if (!g->setup(p.t0, p.t1, p.margin))
            throw RunFailure{exit_capacity, window_too_long(p.t0, p.t1, p.margin)};
        con.error(taken);
    }
    // Set up again for both paths; the grid of the check above is dropped.
    auto g = std::make_unique<Grid>();
    if (!g->setup(p.t0, p.t1, p.margin))
        throw RunFailure{exit_capacity, window_too_long(p.t0, p.t1, p.margin)};
    held.release(con);
    report.window = {p.t0, p.t1};

    ColumnGps gps_source(gps, gps_name);
    report.gps_read = gps_pass(gps_source, p, *g, con);
    ColumnIns ins_source(ins, ins_name);
    WindowRows rows;
    // The INS track's size is the most rows that can lie in the window.
    rows.reserve(ins.size);
    report.ins_in_window = ins_pass(ins_source, p, *g, rows, con);
    check_passes(p, *g, report.gps_read, gps_name);
    const TimeOffset offset = check_time_offset(*g, {o.offset_warn, o.tshift}, con);
    report.tshift = o.tshift;
    report.time_offset_estimated = offset.estimated;
    report.time_offset = offset.seconds;
    report.time_offset_sd = offset.sd;

    // Gaps are noted into `d` before fill_gaps changes the grid, and the raw differences are taken
    // before smoothing, so both show the state before those steps.
    Differences& d = result.differences;
    note_gaps(*g, d);
    fill_gaps(*g, con);
    take_raw(*g, d);
    // A tau of 0 leaves the differences unsmoothed.
    if (p.tau > 0.0) smooth(*g, p.tau, con);
    const DriftReport drift = take_differences(*g, d);
    take_draped(*g, ins, rows, p.insalth, result.draped);
    report_drift(drift, con);

    // Each entry of d.filled adds its value, so entries 1, 0, 1 give 2 filled seconds.
    for (std::uint8_t f : d.filled) report.filled_seconds += f;
    report.max_error = drift.posmax;
    report.max_error_time = drift.tposmax;
    report.drift = drift_rate(drift);
    return result;
}

// An empty folder gives the bare name (the working directory); "out" and "out/" both give
// "out/tolvek.pos".
std::string in_folder(const std::string& folder, const char* name) {
    if (folder.empty()) return name;
    return folder.back() == '/' ? folder + name : folder + '/' + name;
}

// tshift_auto: the options with the offset of a first, silent run added to
// tshift, said as a note (or a warning when it cannot be estimated).
DrapeOptions with_offset(const InsColumns& ins, const GpsColumns& gps, DrapeOptions o,
                         Console& con) {
    // The first run's messages go to a console on an empty function, and its held warnings to a
    // local store, so only the note or warning below reaches `con`.
    o.tshift_auto = false;
    const Messages none;
    Console quiet(none);
    HeldWarnings held;
    const DrapeReport first = run(ins, gps, o, quiet, held).report;
    if (!first.time_offset_estimated) {
        warn(con,
             "tshift auto: the tracks hold too little motion in common to estimate a time "
             "offset; the tshift given is used");
        return o;
    }
    // The offset is estimated with the given tshift already applied, so it is added: tshift 15
    // with an estimate of 0.4 s drapes with 15.4.
    o.tshift += first.time_offset;
    con.error("tolvek: tshift auto: tshift " + seconds_text(o.tshift) + " s (+-" +
              seconds_text(first.time_offset_sd, 3) +
              "), the time offset estimated from the tracks");
    return o;
}

// Runs `body` and returns its result. A RunFailure leaves as the Error that the RunFailure
// overload of as_error makes of it, and running out of memory leaves as an io Error; any other
// exception passes through unchanged.
template <class Body>
auto as_error(Body&& body) {
    try {
        return body();
    } catch (const RunFailure& f) {
        throw as_error(f);
    } catch (const std::bad_alloc&) {
        throw Error(ErrorKind::io, "out of memory");
    }
}

}  // namespace

// The warnings of the run, and that of tshift auto when the offset cannot be estimated, are
// gathered in `warnings` and returned in the report while also going to `messages`.
DrapeResult drape(const InsColumns& ins, const GpsColumns& gps, const DrapeOptions& options,
                  const Messages& messages) {
    return as_error([&] {
        std::vector<std::string> warnings;
        const Messages kept = keeping_warnings(messages, warnings);
        Console con(kept);
        HeldWarnings held;
        const DrapeOptions o = options.tshift_auto ? with_offset(ins, gps, options, con) : options;
        DrapeResult result = run(ins, gps, o, con, held);
        result.report.warnings = std::move(warnings);
        return result;
    });
}

// The folder, with any missing parents, is created first; an existing folder is no error. Both
// outputs are opened before either is written and finished together.
void write_outputs(const DrapeResult& result, const std::string& folder) {
    as_error([&] {
        if (!folder.empty()) {
            std::error_code ec;
            std::filesystem::create_directories(folder, ec);
            if (ec)
                throw RunFailure{
                    exit_file,
                    "cannot create " + describe("output directory", folder) + ": " + ec.message()};
        }
        OutputFile pos(in_folder(folder, "tolvek.pos"));
        OutputFile dif(in_folder(folder, "tolvek.dif"));
        open_outputs(pos, dif, {});
        write_dif_file(result.differences, dif);
        write_draped(result.draped, pos);
        finish_outputs(pos, dif);
        return 0;
    });
}

// Writes the draped records alone to `path` as given; no folder is created for it.
void write_pos(const DrapedTrack& draped, const std::string& path) {
    as_error([&] {
        OutputFile pos(path);
        pos.open({});
        write_draped(draped, pos);
        pos.finish();
        return 0;
    });
}

// Writes the differences alone to `path` as given; no folder is created for it.
void write_dif(const Differences& differences, const std::string& path) {
    as_error([&] {
        OutputFile dif(path);
        dif.open({});
        write_dif_file(differences, dif);
        dif.finish();
        return 0;
    });
}

}  // namespace tolvek
