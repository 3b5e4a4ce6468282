#include "formats/time_order.hpp"

#include <cstdio>

#include "formats/exit_codes.hpp"

namespace tolvek::formats {

namespace {

const char* unit(const SummaryFacts& facts) {
    return facts.format.starts_with("binary") ? "record" : "line";
}

// A time of the input, with the unit of its scale, and a span of it in seconds.
std::string time_text(const SummaryFacts& facts, double t, double ahead) {
    char text[96];
    if (facts.times_in_hours)
        std::snprintf(text, sizeof text, "t = %.7f h, %.3f s", t, ahead * 3600.0);
    else
        std::snprintf(text, sizeof text, "t = %.3f s, %.3f s", t, ahead);
    return text;
}

long count(const Tally& tally, Skip s) {
    return tally.skipped[static_cast<std::size_t>(s)].count;
}

}  // namespace

std::string out_of_line_warning(const std::string& input, const Tally& tally,
                                const SummaryFacts& facts, const OutOfLine& first) {
    const long n = count(tally, Skip::out_of_line);
    if (n == 0) return {};
    return input + ": " + std::to_string(n) + " " + skip_text(Skip::out_of_line, n > 1) +
           " passed over, " + (n > 1 ? "the first at " : "at ") + unit(facts) + " " +
           std::to_string(first.line) + " (" + time_text(facts, first.time, first.ahead) +
           " ahead of the record after it)";
}

void check_time_order(const std::string& input, long taken, const Tally& tally,
                      const SummaryFacts& facts) {
    const long back = count(tally, Skip::backwards);
    const long ahead = count(tally, Skip::out_of_line);
    if (2 * (back + ahead) <= taken) return;
    throw RunFailure{exit_nothing,
                     input + ": " + std::to_string(back + ahead) + " of the " +
                         std::to_string(taken) +
                         " records with a position are out of time order (" + std::to_string(back) +
                         " going backwards, " + std::to_string(ahead) +
                         " jumping ahead); is the file sorted by time?\n" + summary(tally, facts)};
}

RunFailure unusable_run_failure(const std::string& input, const UnusableRun& run,
                                const Tally& tally, const SummaryFacts& facts) {
    return {exit_nothing, input + ": " + std::to_string(max_unusable_run) + " " + unit(facts) +
                              "s in a row from " + unit(facts) + " " + std::to_string(run.first) +
                              " on hold no usable record; reading stopped there (is it a track " +
                              "in this format, sorted by time?)\n" + summary(tally, facts)};
}

}  // namespace tolvek::formats
