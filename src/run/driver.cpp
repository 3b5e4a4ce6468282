// tolvek's two ways to run, each a shell over the library's drape of two
// files: the dialogue on standard input, and the command line's options.
#include "run/driver.hpp"

#include <unistd.h>

#include <limits>
#include <string>

#include "api/dialogue.hpp"
#include "run/flags.hpp"
#include "run/usage.hpp"
#include "text/block_input.hpp"
#include "text/console.hpp"
#include "text/failure.hpp"
#include "text/fixed_form.hpp"
#include "text/free_reader.hpp"
#include "text/warnings.hpp"
#include "tolvek/drape.hpp"
#include "tolvek/exit_codes.hpp"
#include "tolvek/report.hpp"

namespace tolvek {
namespace {

constexpr std::size_t read_block = 1 << 20;  // also the longest value a file may hold

void echo_tau(Console& con, double tau) {
    char line[64];
    char* p = put_text(line, "draping time constant INS to GPS (sec): ");
    p = put_real(p, tau, 6, 1);
    con.line({line, static_cast<std::size_t>(p - line)});
}

// The library's messages as tolvek shows them: the report on standard
// output, warnings and notes after the program's name on standard error.
// Warnings the program holds go out before the run's report begins.
Messages shown_on(Console& con, HeldWarnings& held) {
    return [&con, &held](MessageKind kind, std::string_view text) {
        switch (kind) {
            case MessageKind::progress:
                held.release(con);
                con.line(text);
                return;
            case MessageKind::warning:
                con.warning(with_flags(std::string(text)));
                return;
            case MessageKind::note:
                con.error("tolvek: " + with_flags(std::string(text)));
                return;
        }
    };
}

// A failed run in one line, after the warnings held until then; its exit
// code. The dialogue's capacity stop keeps its one line of its own.
int failed(Console& con, HeldWarnings& held, const Error& e, bool dialogue) {
    if (e.kind() == ErrorKind::capacity) {
        con.error(dialogue ? std::string("*** too many points, increase maxn")
                           : "tolvek: " + with_flags(e.what()));
        return exit_capacity;
    }
    held.release(con);
    con.error("tolvek: " + with_flags(e.what()));
    return exit_code(e.kind());
}

// The drape of the request, its failure reported.
int drape_files(const DrapeFiles& files, const DrapeOptions& options, Console& con,
                HeldWarnings& held, bool dialogue, const ReportPage& page = {}) {
    try {
        const Messages messages = shown_on(con, held);
        if (page.path.empty()) {
            drape(files, options, messages);
            return exit_ok;
        }
        drape(files, options, page, messages);
        con.error("tolvek: report: " + page.path);
        return exit_ok;
    } catch (const Error& e) {
        return failed(con, held, e, dialogue);
    }
}

// The dialogue's values as the library's request: tolvek's own layouts,
// a negative tau as none, the tracks draped as they are, and no word on
// their time offset.
int from_dialogue(int in_fd, Console& con, HeldWarnings& held) {
    con.line("- TOLVEK -");
    // Someone at a terminal would otherwise see a banner and a program that waits.
    if (::isatty(in_fd)) con.error(terminal_hint());
    Dialogue d;
    HeldWarnings cut;  // a name line cut, said in tolvek's words once the run goes on
    const auto hold_cut = [&] {
        for (std::string& text : cut.take()) held.add(with_flags(std::move(text)));
    };
    try {
        BlockInput console_in(in_fd, "standard input", read_block);
        FreeReader dialogue(console_in);
        d = read_dialogue(dialogue, cut);
        hold_cut();
    } catch (const RunFailure& f) {
        hold_cut();
        held.release(con);
        con.error("tolvek: " + f.message);
        return f.code;
    }
    echo_tau(con, d.tau);
    DrapeFiles files;
    files.ins = d.ins_file;
    files.gps = d.gps_file;
    files.ins_reading.from = Format::ins_plain;
    files.gps_reading.from = d.gps_numbered ? Format::numbered : Format::plain;
    DrapeOptions o;
    o.window_hours = HourWindow{d.t0, d.t1};
    o.tau = d.tau > 0.0 ? d.tau : 0.0;
    o.tshift = d.tshift;
    o.alt_height = d.alt_height;
    o.refuse_unsound = false;
    o.offset_warn = std::numeric_limits<double>::infinity();
    o.grid_points = max_grid_points;
    o.resample_fast_gps = false;  // the dialogue keeps every record, and warns
    return drape_files(files, o, con, held, true);
}

}  // namespace

int run(int in_fd, int out_fd, int err_fd) {
    Console con(out_fd, err_fd);
    HeldWarnings held;
    return from_dialogue(in_fd, con, held);
}

int run(const CommandLine& c, int out_fd, int err_fd) {
    Console con(out_fd, err_fd);
    HeldWarnings held;
    con.line("- TOLVEK -");
    echo_tau(con, *c.options.tau);
    return drape_files(c.files, c.options, con, held, false, c.page);
}

}  // namespace tolvek
