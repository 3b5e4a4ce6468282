// The public drape: tracks in memory or in files, through the one sequence
// of phases, and the writers of its results.
#include "tolvek/drape.hpp"

#include "api/column_run.hpp"
#include "api/drape_files.hpp"
#include "api/drape_plan.hpp"
#include "api/file_run.hpp"
#include "api/output_folder.hpp"
#include "api/run.hpp"
#include "products/dif_file.hpp"
#include "products/draped_output.hpp"
#include "text/failure.hpp"
#include "text/output_file.hpp"

namespace tolvek {
namespace {

// The INS track needs records and all eight columns. The GPS columns are checked only when the GPS
// track has records, so an empty GPS track may come without columns.
void check_columns(const InsColumns& ins, const GpsColumns& gps) {
    if (ins.size == 0) throw RunFailure{exit_implausible, "INS track holds no record"};
    for (const Column* c :
         {&ins.time, &ins.lat, &ins.lon, &ins.height, &ins.a1, &ins.a2, &ins.a3, &ins.alt})
        if (!c->data) throw RunFailure{exit_usage, "INS track lacks a column"};
    if (gps.size > 0)
        for (const Column* c : {&gps.time, &gps.lat, &gps.lon, &gps.height})
            if (!c->data) throw RunFailure{exit_usage, "GPS track lacks a column"};
}

// The run's messages go on to the caller's function; the warnings are also
// kept for the report.
Messages keeping_warnings(const Messages& to, std::vector<std::string>& warnings) {
    // The lambda holds references to `to` and `warnings`, so both must outlive the returned
    // Messages; with_messages keeps them alive for the whole run.
    return [&to, &warnings](MessageKind kind, std::string_view text) {
        if (kind == MessageKind::warning) warnings.emplace_back(text);
        if (to) to(kind, text);
    };
}

// These overloads let with_messages put the warnings on a DrapeResult as well as on a bare
// DrapeReport.
DrapeReport& report_of(DrapeResult& r) {
    return r.report;
}
DrapeReport& report_of(DrapeReport& r) {
    return r;
}

// Runs `body(console)` with the caller's messages, the report's warnings kept.
template <class Body>
auto with_messages(const Messages& messages, Body&& body) {
    return with_errors([&] {
        std::vector<std::string> warnings;
        const Messages kept = keeping_warnings(messages, warnings);
        Console con(kept);
        auto result = body(con);
        // The warnings reach the result only when the body returns. If it throws, they are dropped
        // and the failure goes on through with_errors.
        report_of(result).warnings = std::move(warnings);
        return result;
    });
}

template <class Column>
void same_length(const Column& c, std::size_t n, const char* what) {
    if (c.size() != n)
        throw RunFailure{exit_usage, std::string(what) + " has " + std::to_string(c.size()) +
                                         " values, the times " + std::to_string(n)};
}

// Every column must hold as many values as there are times. For example, 10 times and 9 lats fail
// with "the draped track's lat has 9 values, the times 10".
void check_lengths(const DrapedTrack& d) {
    const std::size_t n = d.time.size();
    same_length(d.lat, n, "the draped track's lat");
    same_length(d.lon, n, "the draped track's lon");
    same_length(d.height, n, "the draped track's height");
    same_length(d.a1, n, "the draped track's a1");
    same_length(d.a2, n, "the draped track's a2");
    same_length(d.a3, n, "the draped track's a3");
}

void check_lengths(const Differences& d) {
    const std::size_t n = d.time.size();
    same_length(d.north, n, "the differences' north");
    same_length(d.east, n, "the differences' east");
    same_length(d.up, n, "the differences' up");
}

// The quality of a file drape goes to a file: the option and the file's
// name come together or not at all.
void check_quality(const DrapeFiles& files, const DrapeOptions& options) {
    // A quality flag with no file, or a file with no flag, is refused before any file is opened.
    if (options.quality && files.quality.empty())
        throw RunFailure{exit_usage, "quality needs the name of the file it goes to (quality)"};
    if (!options.quality && !files.quality.empty())
        throw RunFailure{exit_usage, "a quality file is named, but quality is not asked for"};
}

}  // namespace

DrapeResult drape(const InsColumns& ins, const GpsColumns& gps, const DrapeOptions& options,
                  const Messages& messages) {
    return with_messages(messages, [&](Console& con) {
        check_columns(ins, gps);
        RunPlan plan = drape_plan(options);
        DrapeResult result;
        // For tshift auto, a first run is made into a throwaway draped track without quality. Its
        // estimate replaces the plan before the real run.
        if (options.tshift_auto) {
            DrapedTrack unused;
            ColumnRun first(ins, gps, unused);
            plan = with_estimated_tshift(first, plan, con);
        }
        // The quality goes into the result only when options.quality asks for it; otherwise
        // nullptr leaves it untouched.
        ColumnRun tracks(ins, gps, result.draped, options.quality ? &result.quality : nullptr);
        HeldWarnings held;
        result.report = run_phases(tracks, plan, result.differences, con, held);
        return result;
    });
}

DrapeReport drape(const DrapeFiles& files, const DrapeOptions& options, const Messages& messages) {
    // The differences of the window are discarded; drape_keeping() is the way to keep them.
    Differences unused;
    return drape_keeping(files, options, messages, unused);
}

DrapeReport drape_keeping(const DrapeFiles& files, const DrapeOptions& options,
                          const Messages& messages, Differences& differences) {
    return with_messages(messages, [&](Console& con) {
        check_quality(files, options);
        RunPlan plan = drape_plan(options);
        // The reading's own leap_seconds wins, then those of its date, then the plan's value.
        plan.check.leap_seconds = leap_seconds_of(files.gps_reading, plan.check.leap_seconds);
        if (options.tshift_auto) {
            // The estimating run writes no output files, because outputs is false. Its messages
            // reach no one, not even the report's warnings, so nothing shows twice.
            const Messages none;
            Console quiet(none);
            FileRun first(files, plan.p, false, quiet);
            // Both inputs must be regular files, because the tracks are read a second time by the
            // real run.
            if (!first.rereadable())
                throw RunFailure{exit_usage,
                                 "tshift auto reads the tracks twice: give files, not pipes"};
            plan = with_estimated_tshift(first, plan, con);
        }
        // This run creates the output files in its constructor, after the estimate is done.
        FileRun tracks(files, plan.p, true, con);
        HeldWarnings held;
        return run_phases(tracks, plan, differences, con, held);
    });
}

void write_outputs(const DrapeResult& result, const std::string& folder) {
    with_errors([&] {
        // Lengths are checked before the folder or any file is made, so a mismatch leaves nothing
        // on disk.
        check_lengths(result.draped);
        check_lengths(result.differences);
        make_folder(folder);
        OutputFile pos(path_in(folder, "tolvek.pos"));
        OutputFile dif(path_in(folder, "tolvek.dif"));
        open_outputs(pos, dif, {});
        write_dif_file(result.differences, dif);
        write_draped(result.draped, pos);
        finish_outputs(pos, dif);
        return 0;
    });
}

// Writes only the draped track, to the given path; no folder is made.
void write_pos(const DrapedTrack& draped, const std::string& path) {
    with_errors([&] {
        check_lengths(draped);
        OutputFile pos(path);
        pos.open({});
        write_draped(draped, pos);
        pos.finish();
        return 0;
    });
}

// Writes only the differences, to the given path; no folder is made.
void write_dif(const Differences& differences, const std::string& path) {
    with_errors([&] {
        check_lengths(differences);
        OutputFile dif(path);
        dif.open({});
        write_dif_file(differences, dif);
        dif.finish();
        return 0;
    });
}

}  // namespace tolvek
