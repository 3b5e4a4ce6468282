/*
 * Runs tolvek-sim: parse_args parses the options, write_flight writes the flight, and a summary of
 * what was written goes to standard output.
 */
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "common/command.hpp"
#include "common/usage.hpp"
#include "options.hpp"
#include "simulate.hpp"
#include "tolvek/constants.hpp"
#include "tolvek/fields.hpp"

namespace {

using tolvek::number_text;

void print_summary(const sim::SimOptions& o, const sim::SimSummary& s) {
    std::printf("tolvek-sim: %s s flight, seed %llu, written to %s\n",
                number_text(o.duration_s, 0).c_str(), static_cast<unsigned long long>(o.seed),
                o.out_dir.c_str());
    std::printf("  INS  %ld records at %g Hz%s\n", s.ins_records, o.ins_rate_hz,
                o.write_truth ? " (and as many truth records)" : "");
    // The vertical GPS noise is printed as twice the horizontal one, matching how the option is
    // applied.
    std::printf("  GPS  %ld records at %g Hz, noise %g m horizontal, %g m vertical\n",
                s.gps_records, o.gps_rate_hz, o.gps_noise_m, 2.0 * o.gps_noise_m);
    // Outage starts are seconds since the first record. Converted to hours and added to t0_hours,
    // they print in the same hours as the window.
    for (const auto& outage : s.outages)
        std::printf("  GPS outage %s s from %s h\n",
                    number_text(outage.end - outage.start, 0).c_str(),
                    number_text(s.t0_hours + outage.start * tolvek::per_3600, 4).c_str());
    std::printf("  window %s to %s h, tau %g s\n", number_text(s.t0_hours, 4).c_str(),
                number_text(s.t1_hours, 4).c_str(), o.tau_s);
    // The note goes to standard error, so the summary on standard output keeps its lines.
    if (s.window_cut)
        std::fprintf(stderr,
                     "tolvek-sim: note: the window in dialogue.txt is cut to %s s, "
                     "the longest that tolvek's dialogue accepts; the command line drapes the "
                     "whole flight\n",
                     number_text(sim::kLongestWindow, 0).c_str());
}

}  // namespace

int main(int argc, char** argv) {
    const std::string usage = sim::usage();
    return tools::run_command<sim::SimOptions>(
        {{"tolvek-sim", usage}, 1}, argc, argv,
        [](const std::vector<std::string_view>& words, sim::SimOptions& options) {
            // The parsed options are copied out even when parsing failed; the returned error text
            // is empty only when the words are usable.
            const auto parsed = sim::parse_args(words);
            options = parsed.options;
            return parsed.error;
        },
        [](const sim::SimOptions& options) {
            // The flight is written before anything is printed, so the summary shows the counts
            // and outages that write_flight returned.
            print_summary(options, sim::write_flight(options));
            return 0;
        });
}
