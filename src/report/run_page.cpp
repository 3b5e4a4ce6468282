// The library's drape of two files with the page of the run: the drape, then
// the page drawn from what it kept and wrote, put in place last.
#include <filesystem>
#include <optional>

#include "api/drape_files.hpp"
#include "api/output_folder.hpp"
#include "report/accuracy/compare.hpp"
#include "report/accuracy/table.hpp"
#include "report/page_sections.hpp"
#include "text/failure.hpp"
#include "text/output_file.hpp"
#include "tolvek/report.hpp"

namespace tolvek {

namespace {

bool same_file(const std::string& a, const std::string& b) {
    std::error_code ec;
    return !a.empty() && a != "-" && std::filesystem::equivalent(a, b, ec);
}

// The page replaces neither an input nor another output of the run.
void refuse_page_over_files(const DrapeFiles& files, const ReportPage& page) {
    if (page.path.empty()) throw RunFailure{exit_usage, "report needs the name of its page"};
    const std::string outputs[] = {path_in(files.folder, "tolvek.pos"),
                                   path_in(files.folder, "tolvek.dif"), files.quality};
    for (const auto& other :
         {files.ins, files.gps, page.reference, outputs[0], outputs[1], outputs[2]})
        if (same_file(other, page.path) || (!other.empty() && other == page.path))
            throw RunFailure{exit_usage, "the report " + page.path + " would replace " + other};
    if (!page.reference.empty()) accuracy::detect_kind(page.reference);
}

// Every message of the drape, for the page, and on to the caller.
Messages kept_in(report::RunLog& log, const Messages& messages) {
    return [&log, messages](MessageKind kind, std::string_view text) {
        log.lines.push_back({kind, std::string(text)});
        if (messages) messages(kind, text);
    };
}

report::Accuracy accuracy_of(const DrapeFiles& files, const DrapeOptions& options,
                             const ReportPage& page, const DrapeReport& r) {
    accuracy::Inputs in;
    in.run.t0 = (r.window.start - r.ins_day_start) / 3600.0;
    in.run.t1 = (r.window.end - r.ins_day_start) / 3600.0;
    in.run.tshift = r.tshift / 3600.0;
    in.run.tau = options.tau.value_or(0.0);
    in.run.gpshead = files.gps_reading.from == Format::numbered;
    in.run.insalth = options.alt_height;
    in.reference_path = page.reference;
    in.pos_path = path_in(files.folder, "tolvek.pos");
    in.ins_path = files.ins;
    in.gps_path = files.gps;
    in.max_gap_s = page.reference_max_gap;
    const accuracy::Scores scores = accuracy::compare_tracks(in);
    return {accuracy::format_table(scores, in), accuracy::judge(scores)};
}

// The accuracy table, or the reason there is none: the tracks are already
// draped and written, so a reference that cannot be scored costs the page
// its table, not the run.
report::Accuracy scored(const report::PageInputs& in) {
    try {
        return accuracy_of(in.files, in.options, in.page, in.report);
    } catch (const std::runtime_error& e) {
        return {std::string("no accuracy table: ") + e.what(), {}};
    }
}

// The page's text; std::runtime_error of the drawing as the library's Error.
std::string page_text(report::PageInputs& in) {
    try {
        if (!in.page.reference.empty()) in.accuracy = scored(in);
        return report::run_page(in);
    } catch (const Error&) {
        throw;
    } catch (const std::runtime_error& e) {
        throw Error(ErrorKind::bad_value, e.what());
    }
}

void write_page(OutputFile& out, const std::string& text) {
    for (std::size_t at = 0; at < text.size(); at += OutputFile::block_size) {
        const std::size_t n = std::min(OutputFile::block_size, text.size() - at);
        char* p = out.reserve(n);
        out.commit(std::copy_n(text.data() + at, n, p));
    }
}

}  // namespace

DrapeReport drape(const DrapeFiles& files, const DrapeOptions& options, const ReportPage& page,
                  const Messages& messages) {
    with_errors([&] {
        refuse_page_over_files(files, page);
        return 0;
    });
    OutputFile out(page.path);
    with_errors([&] {
        out.open({});
        return 0;
    });
    report::RunLog log;
    Differences d;
    const DrapeReport r = drape_keeping(files, options, kept_in(log, messages), d);
    return with_errors([&] {
        report::PageInputs in{files, options, page, r, d, log, std::nullopt};
        write_page(out, page_text(in));
        out.finish();
        return r;
    });
}

}  // namespace tolvek
