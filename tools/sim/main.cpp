#include <cstdio>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "common/fields.hpp"
#include "common/usage.hpp"
#include "grid/constants.hpp"
#include "options.hpp"
#include "simulate.hpp"
#include "text/failure.hpp"

namespace {

using tools::number_text;

void print_summary(const sim::SimOptions& o, const sim::SimSummary& s) {
    std::printf("tolvek-sim: %s s flight, seed %llu, written to %s\n",
                number_text(o.duration_s, 0).c_str(), static_cast<unsigned long long>(o.seed),
                o.out_dir.c_str());
    std::printf("  INS  %ld records at %g Hz%s\n", s.ins_records, o.ins_rate_hz,
                o.write_truth ? " (and as many truth records)" : "");
    std::printf("  GPS  %ld records at %g Hz, noise %g m horizontal, %g m vertical\n",
                s.gps_records, o.gps_rate_hz, o.gps_noise_m, 2.0 * o.gps_noise_m);
    for (const auto& outage : s.outages)
        std::printf("  GPS outage %s s from %s h\n",
                    number_text(outage.end - outage.start, 0).c_str(),
                    number_text(s.t0_hours + outage.start * tolvek::per_3600, 4).c_str());
    std::printf("  window %s to %s h, tau %g s\n", number_text(s.t0_hours, 4).c_str(),
                number_text(s.t1_hours, 4).c_str(), o.tau_s);
    if (s.window_cut)
        std::fprintf(stderr,
                     "tolvek-sim: note: the window in dialogue.txt is cut to %s s, "
                     "the longest that tolvek accepts\n",
                     number_text(sim::kLongestWindow, 0).c_str());
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    const std::string usage = sim::usage();
    const tools::Program program{"tolvek-sim", usage};
    if (const auto answered = tools::answer_help_or_version(program, args)) return *answered;
    const auto parsed = sim::parse_args(args);
    if (!parsed.error.empty()) return tools::usage_mistake(program, parsed.error);
    try {
        print_summary(parsed.options, sim::write_flight(parsed.options));
    } catch (const tolvek::RunFailure& failure) {
        std::fprintf(stderr, "tolvek-sim: %s\n", failure.message.c_str());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tolvek-sim: %s\n", e.what());
        return 1;
    }
    return 0;
}
